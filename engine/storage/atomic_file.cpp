#include "engine/storage/atomic_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/platform/file_sync.hpp"

namespace engine {
namespace {

bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Makes a rename inside `dir` durable: without this a power cut can undo the rename.
void SyncDirectory(const std::filesystem::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Where the bytes for `path` really go: a file that is a symbolic link is written through to
// the file it names, so that the link and the data never come apart. nullopt for a link that
// names nothing (or a loop of links).
std::optional<std::filesystem::path> WriteTarget(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) return path;
    std::filesystem::path target = std::filesystem::canonical(path, ec);
    if (ec) return std::nullopt;
    return target;
}

// What `path` is when the rename would put a plain file in place of something that is not
// one (a device, a FIFO, a directory, a socket); null for a regular file or none at all.
const char* NotReplaceable(const std::filesystem::path& path) {
    std::error_code ec;
    switch (std::filesystem::status(path, ec).type()) {
        case std::filesystem::file_type::regular:
        case std::filesystem::file_type::not_found:
        case std::filesystem::file_type::none:  // cannot be looked at: the write says why
            return nullptr;
        case std::filesystem::file_type::directory:
            return "a directory";
        case std::filesystem::file_type::fifo:
            return "a FIFO";
        case std::filesystem::file_type::socket:
            return "a socket";
        case std::filesystem::file_type::block:
        case std::filesystem::file_type::character:
            return "a device";
        default:
            return "of unknown kind";
    }
}

// A new temporary file beside `path`, made under a name no one else holds (O_EXCL), so a
// file or link planted under a guessable name is never opened or written through.
int CreateTemporary(const std::filesystem::path& path, std::filesystem::path& temp) {
    std::string pattern = path.string() + ".tmp-XXXXXX";
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    temp = pattern;
    ::fchmod(fd, 0644);  // mkostemp makes it private; a settings or save file is not secret
    return fd;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& requested,
                         std::span<const std::uint8_t> bytes, KeepBackup keepBackup,
                         std::string* error) {
    const std::optional<std::filesystem::path> target = WriteTarget(requested);
    if (!target) {
        errno = ENOENT;
        return Fail(error, requested.string() + " is a link to no file; not written");
    }
    const std::filesystem::path& path = *target;
    if (const char* kind = NotReplaceable(path)) {
        if (error)
            *error = requested.string() + " is " + kind + ", not a regular file; not written";
        return false;
    }
    std::filesystem::path temp;
    int fd = CreateTemporary(path, temp);
    if (fd < 0) return Fail(error, "cannot create a temporary file beside " + path.string());
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        Fail(error, "cannot write " + temp.string());
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        Fail(error, "cannot close " + temp.string());
        ::unlink(temp.c_str());
        return false;
    }
    if (keepBackup == KeepBackup::Yes) {
        std::filesystem::path backup = path;
        backup += ".bak";
        // A hard link keeps the old file under the backup name while `path` itself never
        // disappears: a reader always finds a complete main file or, before the first save,
        // none at all.
        ::unlink(backup.c_str());
        // Where the file system has no hard links (the browser's), the old file moves to the
        // backup name instead; for the moment until the rename below, readers find only the
        // backup. Either way, no old file (the first save) means no backup to keep.
        if (::link(path.c_str(), backup.c_str()) != 0 && errno != ENOENT &&
            ::rename(path.c_str(), backup.c_str()) != 0 && errno != ENOENT) {
            Fail(error, "cannot keep backup " + backup.string());
            ::unlink(temp.c_str());
            return false;
        }
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        Fail(error, "cannot replace " + path.string());
        ::unlink(temp.c_str());
        return false;
    }
    SyncDirectory(path.parent_path());
    PersistDataFiles();
    return true;
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path,
                                                       std::size_t maxBytes) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec || size > maxBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (static_cast<std::size_t>(in.gcount()) != bytes.size()) return std::nullopt;
    return bytes;
}

}  // namespace engine
