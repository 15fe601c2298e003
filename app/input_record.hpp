#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/input_script.hpp"

namespace app {

/// The text --record writes: `{"seed": N, "events": [...]}` with one event a line, which
/// --script reads back as the same events and seed.
std::string InputRecordText(const std::vector<engine::ScriptEvent>& events, std::uint64_t seed);

/// Writes that text to `file` atomically (a temporary file beside it, renamed over it): a run
/// stopped while writing keeps the old file or the new one. False with `error` set if it
/// cannot be written.
bool WriteInputRecord(const std::filesystem::path& file,
                      const std::vector<engine::ScriptEvent>& events, std::uint64_t seed,
                      std::string* error);

}  // namespace app
