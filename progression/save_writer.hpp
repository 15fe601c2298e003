#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace game {

/// Which save file a write is for (they differ in how a good old file is recognised).
enum class SaveKind { Menu, Gameplay };

/// Writes save files on a thread of its own, so that the flush to disk never costs the
/// player a frame. The main thread collects and encodes; this thread writes each file by
/// the save codec's atomic rules (temporary file, flush, rename, the previous good file kept
/// as .bak), so a program killed during a save leaves the old file or the new one. Writes
/// happen in the order they were asked for; a newer write of a file replaces one of the same
/// file that has not started yet. Whatever is queued is written before the writer goes.
class SaveWriter {
  public:
    /// `ownThread` false: every write is done at once inside Write (as where no thread can be
    /// started).
    explicit SaveWriter(bool ownThread = true);
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    /// The program's writer: one for the whole run, outliving every scene.
    static SaveWriter& Shared();

    /// Queues the encoded `bytes` of a save for `path`.
    void Write(std::filesystem::path path, SaveKind kind, std::vector<std::uint8_t> bytes);
    /// Returns once every write queued so far is on disk (or has failed); a load waits here
    /// so that it reads what was saved.
    void WaitIdle();
    /// One line per write that failed since the last call, for the main thread to report.
    std::vector<std::string> TakeFailures();

  private:
    struct Job {
        std::filesystem::path path;
        SaveKind kind;
        std::vector<std::uint8_t> bytes;
    };
    void Run();
    static bool WriteNow(const Job& job, std::string& error);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    std::vector<std::string> failures_;
    bool busy_ = false;
    bool stopping_ = false;
    bool inCaller_ = false;  ///< no thread could be started: writes happen in Write
    std::thread thread_;     // last: starts once the rest is ready
};

}  // namespace game
