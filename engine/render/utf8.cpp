/*
 * Decodes UTF-8 in one forward pass: the lead byte gives the sequence length, the continuation
 * bytes add six bits each, and the result is checked before it is accepted.
 */
#include "engine/render/utf8.hpp"

namespace engine {

std::u32string DecodeUtf8(std::string_view text) {
    constexpr char32_t kReplacement = 0xFFFD;
    std::u32string out;
    // Each code point written uses up at least one byte, so the byte count is enough room.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        // Smallest value that needs this length; anything lower is an overlong form. C0 80 would
        // decode to 0, below 0x80, and yields two replacements.
        char32_t least = 0;
        if (lead < 0x80) {
            out += lead;
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, cp = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, cp = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, cp = lead & 0x07, least = 0x10000;
        } else {
            out += kReplacement;
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < extra; ++k, ++j) {
            if (j >= text.size() || (static_cast<unsigned char>(text[j]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // For E2 82 AC the value grows from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (static_cast<unsigned char>(text[j]) & 0x3F);
        }
        if (!ok || cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out += kReplacement;
            ++i;  // the bytes after the bad lead are judged on their own
            continue;
        }
        out += cp;
        i = j;
    }
    return out;
}

}  // namespace engine
