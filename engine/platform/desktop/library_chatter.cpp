#include "engine/platform/library_chatter.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace engine {

// The libraries write to file descriptor 2 directly: it points at /dev/null for a while.
QuietLibraryChatter::QuietLibraryChatter(bool quiet) {
    if (!quiet) return;
    const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (sink < 0) return;
    std::fflush(stderr);
    terminal_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (terminal_ >= 0 && ::dup2(sink, STDERR_FILENO) < 0) {
        ::close(terminal_);
        terminal_ = -1;
    }
    ::close(sink);
}

QuietLibraryChatter::~QuietLibraryChatter() {
    if (terminal_ < 0) return;
    std::fflush(stderr);
    ::dup2(terminal_, STDERR_FILENO);
    ::close(terminal_);
}

}  // namespace engine
