#pragma once

#include <filesystem>
#include <string>

namespace engine {

/// Whether files can be made, written and removed beside `path` (in its folder), as
/// WriteFileAtomically makes its temporary file there: a temporary file is created under a
/// name no one else holds, given one byte and removed again. Nothing is flushed to the disk,
/// so the check costs a start no wait for the disk. False with `error` set (the step that
/// failed and the system's reason) when any step fails.
bool CanWriteBeside(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace engine
