/*
 * Sends each line to the terminal if asked, to the log file if one is open, and then to every live
 * capture. All of it works on one shared state, which also holds the frame clock and the head of a
 * linked list of captures, innermost first.
 */
#include "engine/core/log.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace engine {
namespace {

struct LogState {
    std::ofstream file;
    bool framePrefix = false;
    bool echo = false;
    bool warningEcho = true;
    long long frame = 0;
    double seconds = 0;
    LogCapture* capture = nullptr;
};

// Built on first use, so logging works even during static initialization.
LogState& State() {
    static LogState state;
    return state;
}

void Write(std::string_view line, std::FILE* terminal) {
    LogState& s = State();
    if (terminal) {
        std::fwrite(line.data(), 1, line.size(), terminal);
        std::fputc('\n', terminal);
    }
    if (s.file.is_open()) {
        if (s.framePrefix) {
            char prefix[64];
            // Frame 12 at 0.2 seconds gives "f=12 t=0.200 ".
            std::snprintf(prefix, sizeof prefix, "f=%lld t=%.3f ", s.frame, s.seconds);
            s.file << prefix;
        }
        s.file << line << '\n';
        // Flushing each line keeps it if the program dies, and lets FileFailed see a full disk
        // right after the write.
        s.file.flush();
    }
}

}  // namespace

void Log(std::string_view line) {
    Write(line, State().echo ? stdout : nullptr);
    LogCapture::Record(line);
}

void Warn(std::string_view line) {
    Write(line, State().warningEcho ? stderr : nullptr);
    LogCapture::Record(line);
}

void LogCapture::Record(std::string_view line) {
    // Nested captures each get their own copy, so an inner one hides nothing from the outer.
    for (LogCapture* c = State().capture; c; c = c->outer_) c->lines_.emplace_back(line);
}

namespace log {

bool OpenFile(const std::string& path) {
    // Opening a stream that is already open fails, so the old file is closed first.
    State().file.close();
    State().file.open(path, std::ios::out | std::ios::trunc);
    return State().file.is_open();
}
void CloseFile() {
    State().file.close();
}
bool FileFailed() {
    // Closing a stream that was never open sets its fail bit too, hence the is_open test.
    return State().file.is_open() && State().file.fail();
}
void SetFramePrefix(bool on) {
    State().framePrefix = on;
}
void SetFrameClock(long long frame, double unscaledSeconds) {
    State().frame = frame;
    State().seconds = unscaledSeconds;
}
void SetEcho(bool on) {
    State().echo = on;
}
void SetWarningEcho(bool on) {
    State().warningEcho = on;
}

}  // namespace log

LogCapture::LogCapture() : outer_(State().capture) {
    State().capture = this;
}

LogCapture::~LogCapture() {
    // Captures end in reverse order of their start; unlink this one wherever it is.
    LogCapture** link = &State().capture;
    while (*link && *link != this) link = &(*link)->outer_;
    // Head and inner captures unlink alike, since link points at whichever pointer leads to this
    // one.
    if (*link) *link = outer_;
}

int LogCapture::Count(std::string_view line) const {
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

bool LogCapture::HasPrefix(std::string_view prefix) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.starts_with(prefix); });
}

}  // namespace engine
