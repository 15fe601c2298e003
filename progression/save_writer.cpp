/*
 * Passes saves from the calling thread to one worker: Write queues a job or folds it into a
 * waiting one, Run commits jobs from the front, and Finish leaves results for TakeOutcomes. One
 * mutex guards the queue, the outcomes and the stopping and busy flags. wake_ signals work or
 * shutdown; idle_ signals WaitIdle that nothing is left. Without a worker, Write commits before it
 * returns and the queue stays empty.
 */
#include "progression/save_writer.hpp"

#include <algorithm>
#include <system_error>

namespace game {

using progression::save::CommitPair;

SaveWriter::SaveWriter(bool ownThread) {
    // Where no thread can be started (a browser build without threads), every write is done
    // at once in the caller's thread instead, by the same rules.
    if (!ownThread) {
        inCaller_ = true;
        return;
    }
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        inCaller_ = true;
    }
}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    // Run tests for an empty queue before it returns, so this join lasts until the queued jobs are
    // committed.
    if (thread_.joinable()) thread_.join();
}

SaveWriter& SaveWriter::Shared() {
    static SaveWriter writer;
    return writer;
}

// Called with the lock held.
void SaveWriter::Finish(const Job& job, bool ok, const std::string& error) {
    // A job that absorbed two later saves has saves == 3 and yields three equal outcomes.
    for (int i = 0; i < job.saves; ++i) outcomes_.push_back({ok, ok ? std::string() : error});
}

void SaveWriter::Write(progression::save::SavePaths paths, progression::save::PairCommit commit) {
    if (inCaller_) {
        std::string error;
        Job job{std::move(paths), std::move(commit)};
        const bool ok = CommitPair(job.paths, job.commit, &error);
        std::lock_guard lock(mutex_);
        Finish(job, ok, error);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // Run pops a job before committing it, so a match here has not started and can still be
        // changed.
        auto waiting = std::find_if(queue_.begin(), queue_.end(), [&paths](const Job& job) {
            return job.paths.journal == paths.journal;
        });
        if (waiting != queue_.end()) {
            // A wallet-only save keeps the weapons of the save it replaces.
            if (commit.menu) waiting->commit.menu = std::move(commit.menu);
            waiting->commit.gameplay = std::move(commit.gameplay);
            ++waiting->saves;
        } else {
            queue_.push_back({std::move(paths), std::move(commit)});
        }
    }
    wake_.notify_one();
}

void SaveWriter::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

std::vector<SaveOutcome> SaveWriter::TakeOutcomes() {
    std::lock_guard lock(mutex_);
    std::vector<SaveOutcome> out;
    out.swap(outcomes_);
    return out;
}

void SaveWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and everything is written
        Job job = std::move(queue_.front());
        queue_.pop_front();
        // Set before unlocking: the queue may be empty while the commit still runs, and WaitIdle
        // must keep waiting then.
        busy_ = true;
        lock.unlock();
        std::string error;
        const bool ok = CommitPair(job.paths, job.commit, &error);
        lock.lock();
        busy_ = false;
        Finish(job, ok, error);
        if (queue_.empty()) idle_.notify_all();
    }
}

}  // namespace game
