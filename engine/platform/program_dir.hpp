#pragma once

#include <filesystem>

namespace engine {

/// The folder of the running program's executable (an installed game finds its data beside
/// it, in ../share/tenthwave/assets); empty where there is none to ask for (the browser) or
/// when the system does not say.
std::filesystem::path ProgramDirectory();

}  // namespace engine
