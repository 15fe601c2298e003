#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace progression::save {

/// Little-endian appending to a byte vector; the writer's counterpart of ByteCursor.
class ByteSink {
  public:
    explicit ByteSink(std::vector<std::uint8_t>& out) : out_(out) {}

    void U8(std::uint8_t v) { out_.push_back(v); }
    void U16(std::uint16_t v) { Little(v, 2); }
    void U32(std::uint32_t v) { Little(v, 4); }
    void I32(std::int32_t v) { Little(static_cast<std::uint32_t>(v), 4); }
    void U64(std::uint64_t v) { Little(v, 8); }

    /// A string with its byte length in front, 7 bits per length byte.
    void LengthPrefixedString(std::string_view s) {
        auto length = static_cast<std::uint32_t>(s.size());
        while (length >= 0x80) {
            U8(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        U8(static_cast<std::uint8_t>(length));
        out_.insert(out_.end(), s.begin(), s.end());
    }

  private:
    void Little(std::uint64_t v, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }

    std::vector<std::uint8_t>& out_;
};

}  // namespace progression::save
