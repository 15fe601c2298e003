/*
 * Tries a real create, one-byte write and close beside the path, then unlinks the file; the result
 * rests on the first three.
 */
#include "engine/storage/write_probe.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine {

bool CanWriteBeside(const std::filesystem::path& path, std::string* error) {
    // mkostemp replaces the X's in place, so this string then names the real file for unlink and
    // the message.
    std::string temp = path.string() + ".tmp-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        if (error) {
            *error = "cannot create a temporary file beside " + path.string() + ": " +
                     std::strerror(errno);
        }
        return false;
    }
    const char byte = 0;
    ssize_t written = -1;
    do {
        written = ::write(fd, &byte, 1);
    } while (written < 0 && errno == EINTR);
    // Saved at once, since close and unlink may overwrite errno.
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    const int closeErrno = errno;
    ::unlink(temp.c_str());
    if (written != 1 || !closed) {
        if (error) {
            *error = "cannot write " + temp + ": " +
                     std::strerror(written != 1 ? writeErrno : closeErrno);
        }
        return false;
    }
    return true;
}

}  // namespace engine
