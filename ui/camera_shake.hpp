#pragma once

#include "engine/camera/camera_noise.hpp"
#include "engine/camera/follow_camera.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/data/describe.hpp"

namespace game {

/// Shakes the gameplay camera for a short time by switching its noise stage on. Explosions
/// and a dying boss start or prolong a shake by writing the fields; boss 3's lightning calls
/// CamShake. Counts scaled time, so a paused game holds the shake.
class CameraShake : public engine::Component {
  public:
    float ShakeDuration = 0.3f;                       ///< length of a shake, seconds
    float ShakeAmplitude = 1.2f;                      ///< noise amplitude gain while shaking
    float ShakeFrequency = 2.0f;                      ///< noise frequency gain while shaking
    float ShakeElapsedTime = 0;                       ///< shake time left, seconds (it counts down)
    engine::Ref<engine::FollowCamera> VirtualCamera;  ///< the gameplay camera
    engine::CameraNoise* virtualCameraNoise = nullptr;  ///< its noise, taken at start

    static void Describe(engine::Describer<CameraShake>& d);

    void OnStart() override;
    void FrameTick() override;

    /// Starts (or restarts) a shake with these values.
    void CamShake(float duration, float amplitude, float frequency);
};

}  // namespace game
