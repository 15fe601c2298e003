#pragma once

// A display for benchmarks that draw in a real window. With DISPLAY set, that display is used;
// without it, a virtual X server (Xvfb) is started on a display number it picks itself
// (-displayfd) and stopped again when this object goes. When neither works, Problem() says
// why, for the benchmark to skip with.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

extern char** environ;

namespace bench {

class VirtualDisplay {
  public:
    /// Seconds Xvfb may take to say which display it opened.
    static constexpr int kStartTimeoutMs = 10000;

    VirtualDisplay() {
        if (const char* display = std::getenv("DISPLAY"); display && *display) {
            name_ = display;
            return;
        }
        Start();
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool Ready() const { return problem_.empty(); }
    /// Why there is no display ("" when there is one).
    const std::string& Problem() const { return problem_; }
    /// ":N", and whether it is a virtual one started here.
    const std::string& Name() const { return name_; }
    bool Started() const { return pid_ > 0; }

  private:
    void Start() {
        int fds[2];
        if (pipe(fds) != 0) {
            problem_ = std::string("no DISPLAY, and no pipe for Xvfb: ") + std::strerror(errno);
            return;
        }
        fcntl(fds[0], F_SETFD, FD_CLOEXEC);  // only the write end goes to Xvfb
        const std::string fd = std::to_string(fds[1]);
        // A fixed command line: nothing from outside picks what runs or where it listens.
        const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                              "1920x1080x24", "-nolisten",  "tcp",      nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int spawned =
            posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            pid_ = 0;
            close(fds[0]);
            problem_ = std::string("no DISPLAY, and Xvfb could not be started (") +
                       std::strerror(spawned) + "; scripts/bootstrap installs it)";
            return;
        }
        // Xvfb writes the display number and a newline once it accepts clients.
        std::string number;
        pollfd wait{fds[0], POLLIN, 0};
        while (poll(&wait, 1, kStartTimeoutMs) > 0) {
            char c = 0;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        close(fds[0]);
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
            problem_ = "no DISPLAY, and Xvfb did not open a display";
            return;
        }
        name_ = ":" + number;
        setenv("DISPLAY", name_.c_str(), 1);
    }

    std::string name_;
    std::string problem_;
    pid_t pid_ = 0;
};

}  // namespace bench
