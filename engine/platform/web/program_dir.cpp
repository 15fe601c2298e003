#include "engine/platform/program_dir.hpp"

namespace engine {

// A page has no executable: its data is packed at a fixed place of its file system.
std::filesystem::path ProgramDirectory() {
    return {};
}

}  // namespace engine
