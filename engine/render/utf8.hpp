#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The code points of UTF-8 text. Bytes that do not form a valid sequence (stray
/// continuation bytes, overlong forms, surrogates, values past U+10FFFF, cut-off sequences)
/// each become U+FFFD, so text from data files can never make the decoder stall or skip.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
