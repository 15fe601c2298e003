#include "engine/storage/atomic_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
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

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         KeepBackup keepBackup, std::string* error) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, "cannot create " + temp.string());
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
