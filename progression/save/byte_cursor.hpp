#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace progression::save {

/// Thrown inside the reader for any malformed input; the reader turns it into its error text.
class StreamError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Bounds-checked little-endian reading of a byte span. Every read past the end throws.
class ByteCursor {
  public:
    explicit ByteCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Offset() const { return offset_; }
    std::size_t Remaining() const { return bytes_.size() - offset_; }

    std::uint8_t U8() {
        Need(1);
        return bytes_[offset_++];
    }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Little(2)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Little(4)); }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    std::uint64_t U64() { return Little(8); }

    /// A string with its 7-bit-encoded byte length in front (1 to 5 length bytes).
    std::string LengthPrefixedString() {
        std::size_t start = offset_;
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            std::uint8_t b = U8();
            if (i == 4 && (b & 0xF8) != 0) Fail(start, "bad string length");
            length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
            if ((b & 0x80) == 0) break;
            if (i == 4) Fail(start, "bad string length");
        }
        if (length > Remaining()) {
            Fail(start, "string of " + std::to_string(length) + " bytes but only " +
                            std::to_string(Remaining()) + " left");
        }
        std::string s(reinterpret_cast<const char*>(bytes_.data() + offset_), length);
        offset_ += length;
        return s;
    }

    /// Throws a StreamError that names the byte offset `at`.
    [[noreturn]] static void Fail(std::size_t at, const std::string& what) {
        throw StreamError("byte " + std::to_string(at) + ": " + what);
    }

  private:
    void Need(std::size_t n) const {
        if (Remaining() < n) Fail(offset_, "truncated (stream ends early)");
    }
    std::uint64_t Little(std::size_t n) {
        Need(n);
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < n; ++i) v |= std::uint64_t{bytes_[offset_ + i]} << (8 * i);
        offset_ += n;
        return v;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

}  // namespace progression::save
