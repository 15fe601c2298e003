#pragma once

#include <cstdint>
#include <span>

#include "progression/save/nrbf_graph.hpp"
#include "progression/save/result.hpp"

namespace progression::save {

/// How deep records may nest inside each other's members before a stream is refused.
inline constexpr int kMaxNesting = 64;

/// Reads one object graph from a save stream. Save files come from outside, so every malformed
/// input (truncation, unknown records, bad lengths, dangling references, too deep nesting,
/// counts the remaining bytes cannot hold) is refused with a one-line error; the memory used is
/// bounded by a small multiple of `bytes.size()` (see kMaxGraphBytesPerInputByte). Bytes after
/// the end record are ignored.
/// The values of a graph read from n bytes take at most this many bytes per input byte, plus
/// kGraphByteAllowance.
inline constexpr std::size_t kMaxGraphBytesPerInputByte = 18;
inline constexpr std::size_t kGraphByteAllowance = 64u << 10;

Result<Graph> ReadStream(std::span<const std::uint8_t> bytes);

}  // namespace progression::save
