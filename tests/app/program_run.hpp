#pragma once

// Runs the real program (build/tenthwave) as a shell would, for tests of its exit and its
// error lines.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace app {

struct ProgramResult {
    bool exited = false;                  ///< false: ended by a signal
    int status = -1;                      ///< exit status when `exited`
    std::vector<std::string> errorLines;  ///< what it wrote on stderr, line by line
};

/// Runs `env TW_PROGRAM args` with `env` as shell assignments ("A=1 B=2" or "env -u X").
inline ProgramResult RunProgram(const std::string& env, const std::string& args) {
    const std::string command = env + " '" TW_PROGRAM "' " + args + " 2>&1 >/dev/null";
    ProgramResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::string text;
    std::array<char, 4096> buffer{};
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
        text.append(buffer.data(), n);
    }
    const int raw = pclose(pipe);
    result.exited = WIFEXITED(raw);
    result.status = result.exited ? WEXITSTATUS(raw) : -1;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        result.errorLines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

}  // namespace app
