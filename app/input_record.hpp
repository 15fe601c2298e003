#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/input_script.hpp"

namespace app {

/// What --record writes down.
struct InputRecord {
    std::uint64_t seed = 1;
    std::vector<engine::ScriptEvent> events;
    std::vector<engine::FrameTimeRun> frameTimes;
};

/// The text --record writes: `{"seed": N, "events": [...], "frameTimes": [...]}` with one
/// event a line, which --script reads back as the same record.
std::string InputRecordText(const InputRecord& record);

/// Writes that text to `file` atomically (a temporary file beside it, renamed over it): a run
/// stopped while writing keeps the old file or the new one. False with `error` set if it
/// cannot be written.
bool WriteInputRecord(const std::filesystem::path& file, const InputRecord& record,
                      std::string* error);

}  // namespace app
