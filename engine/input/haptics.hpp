#pragma once

namespace engine {

/// A short buzz the player feels, as the platform's service: the phone's vibration in the
/// browser, the game controller's rumble on the desktop. Either may be missing (a desktop
/// without a controller, a browser without the vibration call); then nothing happens.
class Haptics {
  public:
    virtual ~Haptics() = default;
    /// One buzz of `strength` (0..1, where the hardware can tell strengths apart) lasting
    /// `seconds`; a new one replaces one still running.
    virtual void Pulse(float strength, float seconds) = 0;
};

}  // namespace engine
