#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Writes one plain diagnostic line (no level, no prefix) to the log file when one is open,
/// and to standard output only when echo is on (--verbose). Lines are the game's own markers
/// ("Saving", "Done", ...).
void Log(std::string_view line);
/// Writes a warning or error line: always to standard error (a person who only started the
/// game sees it), and like Log to the log file and the captures.
void Warn(std::string_view line);

/// Where log lines go besides standard output. The runner sets these from the command line.
namespace log {

/// Opens `path` for the log (truncating it); returns false if it cannot be opened.
bool OpenFile(const std::string& path);
void CloseFile();
/// Whether a line could not be written to the open log file (a full disk, /dev/full).
bool FileFailed();
/// When on, each line in the log file starts with "f=<frame> t=<unscaled seconds> ".
void SetFramePrefix(bool on);
/// The clock the frame prefix reads; the runtime calls this at the start of each frame.
void SetFrameClock(long long frame, double unscaledSeconds);
/// Whether Log lines also go to standard output (off unless --verbose; warnings always do).
void SetEcho(bool on);
/// Whether warnings go to standard error (tests that provoke them on purpose turn this off).
void SetWarningEcho(bool on);

}  // namespace log

/// Collects every line logged while it exists (tests read them). Captures nest.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    /// How many captured lines equal `line` exactly.
    int Count(std::string_view line) const;
    /// Whether some captured line starts with `prefix`.
    bool HasPrefix(std::string_view prefix) const;
    void Clear() { lines_.clear(); }

  private:
    friend void Log(std::string_view line);
    friend void Warn(std::string_view line);
    /// Hands `line` to every open capture.
    static void Record(std::string_view line);
    std::vector<std::string> lines_;
    LogCapture* outer_ = nullptr;
};

}  // namespace engine
