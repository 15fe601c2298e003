/*
 * Hands encoded save bytes to a background thread through one queue guarded by a mutex. Write puts
 * a job in the queue and wakes Run, which takes jobs from the front and writes them with the lock
 * released, so callers can go on queueing during a slow flush. Errors gather in a list until
 * TakeFailures empties it. In caller mode the queue and the thread are not used at all.
 */
#include "progression/save_writer.hpp"

#include <algorithm>
#include <system_error>

#include "progression/save/save_file.hpp"

namespace game {

using progression::save::SaveFile;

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
        // Set under the lock, so the change cannot fall between Run's test of the condition and
        // its going to sleep, where the wake-up would be lost.
        stopping_ = true;
    }
    wake_.notify_one();
    // In caller mode there is no thread to join. Otherwise this blocks until Run has emptied the
    // queue.
    if (thread_.joinable()) thread_.join();
}

bool SaveWriter::WriteNow(const Job& job, std::string& error) {
    return job.kind == SaveKind::Menu ? SaveFile::WriteMenuBytes(job.path, job.bytes, &error)
                                      : SaveFile::WriteGameplayBytes(job.path, job.bytes, &error);
}

SaveWriter& SaveWriter::Shared() {
    static SaveWriter writer;
    return writer;
}

void SaveWriter::Write(std::filesystem::path path, SaveKind kind, std::vector<std::uint8_t> bytes) {
    if (inCaller_) {
        std::string error;
        if (!WriteNow(Job{std::move(path), kind, std::move(bytes)}, error)) {
            std::lock_guard lock(mutex_);
            failures_.push_back(error);
        }
        return;
    }
    {
        std::lock_guard lock(mutex_);
        auto waiting = std::find_if(queue_.begin(), queue_.end(),
                                    [&path](const Job& job) { return job.path == path; });
        if (waiting != queue_.end()) {
            // The waiting job keeps its place: with menu and gameplay queued, a second menu save
            // changes the first job's bytes and the queue stays two long. A job Run has already
            // taken is no longer found here, so a newer save of that file is appended.
            waiting->bytes = std::move(bytes);
        } else {
            queue_.push_back({std::move(path), kind, std::move(bytes)});
        }
    }
    wake_.notify_one();
}

void SaveWriter::WaitIdle() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the last job leaves the queue before it is written, and
    // `busy_` covers that time.
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

std::vector<std::string> SaveWriter::TakeFailures() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    out.swap(failures_);
    return out;
}

void SaveWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and everything is written
        Job job = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        std::string error;
        bool ok = WriteNow(job, error);
        lock.lock();
        busy_ = false;
        // Recorded before the idle signal and under the same lock, so a caller returning from
        // WaitIdle finds the error in TakeFailures.
        if (!ok) failures_.push_back(error);
        if (queue_.empty()) idle_.notify_all();
    }
}

}  // namespace game
