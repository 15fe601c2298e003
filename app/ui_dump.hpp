#pragma once

#include <filesystem>
#include <string>

namespace engine {
class Runtime;
class SdlPlatform;
}  // namespace engine

namespace app {

/// Writes --dump-ui's file: the active scene's interface as the platform's output shows it
/// now (engine::DumpInterface), atomically. Without a scene it lists no widgets. False with
/// `error` set if the file cannot be written.
bool WriteUiDump(const std::filesystem::path& file, engine::Runtime& runtime,
                 engine::SdlPlatform& platform, std::string* error);

/// The file before the run: a screen of `width` x `height` without widgets. Written at the
/// start, so a path that cannot be written stops the run before it begins, and a run that is
/// killed leaves a file that still reads.
bool WriteEmptyUiDump(const std::filesystem::path& file, int width, int height, std::string* error);

}  // namespace app
