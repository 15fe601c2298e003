#pragma once

namespace engine {

/// Keeps off the terminal what system libraries print on their own while a device is set up
/// (ALSA's "cannot find card '0'", Wayland's missing runtime folder, fontconfig's caches), so
/// that the terminal shows the game's own lines only: the game reports what failed itself.
/// Held around the setup calls; with `quiet` false (--verbose) everything gets through. In the
/// browser there is no such chatter, and it does nothing.
class QuietLibraryChatter {
  public:
    explicit QuietLibraryChatter(bool quiet);
    ~QuietLibraryChatter();
    QuietLibraryChatter(const QuietLibraryChatter&) = delete;
    QuietLibraryChatter& operator=(const QuietLibraryChatter&) = delete;

  private:
    [[maybe_unused]] int terminal_ = -1;  ///< the standard error set aside while quiet, or -1
};

}  // namespace engine
