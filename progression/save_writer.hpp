#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "progression/save/save_pair.hpp"

namespace game {

/// How one save ended, for the main thread to report.
struct SaveOutcome {
    bool durable = false;  ///< on disk for good
    std::string error;     ///< why not, when not
};

/// Writes saves on a thread of its own, so that the flush to disk never costs the player a
/// frame. The main thread collects and encodes; this thread commits both files as one save
/// (progression/save/save_pair.hpp), so a program killed during a save leaves the old pair
/// or the new one. Saves happen in the order they were asked for; a newer save of the same
/// folder replaces one that has not started yet (each still gets its outcome). Whatever is
/// queued is written before the writer goes.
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

    /// Queues one save of the files at `paths`.
    void Write(progression::save::SavePaths paths, progression::save::PairCommit commit);
    /// Returns once every save queued so far is on disk (or has failed); a load waits here
    /// so that it reads what was saved.
    void WaitIdle();
    /// One outcome per save finished since the last call, in the order they were asked for.
    std::vector<SaveOutcome> TakeOutcomes();

  private:
    struct Job {
        progression::save::SavePaths paths;
        progression::save::PairCommit commit;
        int saves = 1;  ///< saves asked for that this one write stands for
    };
    void Run();
    void Finish(const Job& job, bool ok, const std::string& error);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    std::vector<SaveOutcome> outcomes_;
    bool busy_ = false;
    bool stopping_ = false;
    bool inCaller_ = false;  ///< no thread could be started: writes happen in Write
    std::thread thread_;     // last: starts once the rest is ready
};

}  // namespace game
