/*
 * Runs a countdown that keeps the camera's noise gains up while time is left; CamShake or a write
 * to ShakeElapsedTime starts it, and FrameTick spends it.
 */
#include "ui/camera_shake.hpp"

#include "engine/core/runtime.hpp"

namespace game {

void CameraShake::Describe(engine::Describer<CameraShake>& d) {
    d.Field("ShakeDuration", &CameraShake::ShakeDuration);
    d.Field("ShakeAmplitude", &CameraShake::ShakeAmplitude);
    d.Field("ShakeFrequency", &CameraShake::ShakeFrequency);
    d.Field("VirtualCamera", &CameraShake::VirtualCamera, engine::Required());
    d.State("ShakeElapsedTime", &CameraShake::ShakeElapsedTime);
}

void CameraShake::OnStart() {
    virtualCameraNoise = &VirtualCamera->Noise();
}

// With 0.25 s left and frames of 0.1 s, three frames shake; the fourth finds about -0.05, silences
// the noise and resets the time to 0.
void CameraShake::FrameTick() {
    engine::Runtime& runtime = GetRuntime();
    if (runtime.DebugKeys() && runtime.Input().GetKey(engine::Key::Z)) {
        ShakeElapsedTime = ShakeDuration;
    }
    if (!VirtualCamera || !virtualCameraNoise) return;
    if (ShakeElapsedTime > 0) {
        virtualCameraNoise->amplitudeGain = ShakeAmplitude;
        virtualCameraNoise->frequencyGain = ShakeFrequency;
        ShakeElapsedTime -= DeltaTime();
    } else {
        virtualCameraNoise->amplitudeGain = 0;
        ShakeElapsedTime = 0;
    }
}

// The values stay in the fields, so a later shake from the debug key reuses them.
void CameraShake::CamShake(float duration, float amplitude, float frequency) {
    ShakeDuration = duration;
    ShakeAmplitude = amplitude;
    ShakeFrequency = frequency;
    ShakeElapsedTime = duration;
}

}  // namespace game
