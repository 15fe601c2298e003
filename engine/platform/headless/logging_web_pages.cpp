/*
 * Keeps and logs accepted addresses in place of opening them; a refused one is only warned about,
 * not kept.
 */
#include "engine/platform/headless/logging_web_pages.hpp"

#include "engine/core/log.hpp"

namespace engine {

bool LoggingWebPages::Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        Warn("Refused to open '" + url + "': not a web address");
        return false;
    }
    Log("Open web page " + url);
    opened_.push_back(url);
    return true;
}

}  // namespace engine
