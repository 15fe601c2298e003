/*
 * Checks an address by its prefix and characters alone, without parsing it further.
 */
#include "engine/platform/web_pages.hpp"

namespace engine {

bool IsWebAddress(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("https://")) {
        rest = url.substr(8);
    } else if (url.starts_with("http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    if (rest.empty() || rest.front() == '/') return false;  // no host
    for (char c : rest) {
        // As a negative signed char, a UTF-8 byte would fail the test below.
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return false;
    }
    return true;
}

}  // namespace engine
