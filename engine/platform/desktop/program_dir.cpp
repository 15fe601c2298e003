#include "engine/platform/program_dir.hpp"

#include <system_error>

namespace engine {

std::filesystem::path ProgramDirectory() {
    // Linux names the executable of a process here, whatever folder it was started from.
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return exe.parent_path();
}

}  // namespace engine
