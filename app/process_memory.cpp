/*
 * Scans the Linux process status text for the resident memory entry and reads its number.
 */
#include "app/process_memory.hpp"

#include <fstream>
#include <sstream>
#include <string>

namespace app {

std::optional<long long> ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // Searching back from position 0 tests the line's start only. The label is six characters
        // long, hence substr(6) below; extraction then skips the blanks and stops before the unit.
        if (line.rfind("VmRSS:", 0) != 0) continue;
        std::istringstream fields(line.substr(6));
        long long kilobytes = 0;
        if (fields >> kilobytes) return kilobytes;
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace app
