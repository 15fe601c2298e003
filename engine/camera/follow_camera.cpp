/*
 * Steers a camera's object after a target, one axis at a time. FollowStep finds the view, turns
 * the target into a goal through the dead zone and then the framing, smooths towards that goal,
 * and clamps to the bounds last. Noise goes to the camera's shakeOffset rather than its position,
 * so the next step starts from a place free of shake.
 */
#include "engine/camera/follow_camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/camera/follow_camera_system.hpp"
#include "engine/core/scene.hpp"

namespace engine {
namespace {

float Approach(float from, float to, float damping, float seconds) {
    // Zero, negative and NaN damping all land here, ahead of the division. The exponential makes
    // the glide independent of frame rate: from 0 to 10 with damping 0.3, two steps of 0.15 s
    // reach 3.93 and then 6.32, as one step of 0.3 s does.
    if (!(damping > 0)) return to;
    return from + (to - from) * (1 - std::exp(-seconds / damping));
}

// Where the camera must be for `aim` to lie inside a dead zone of `size` centred on it.
float IntoDeadZone(float at, float aim, float size) {
    // With `at` 0 and size 2, an aim of 3 gives 2, while an aim of 0.5 leaves the camera at 0.
    const float half = std::max(size, 0.0f) / 2;
    if (aim > at + half) return aim - half;
    if (aim < at - half) return aim + half;
    return at;
}

float ClampAxis(float center, float lo, float hi, float half) {
    // Bounds narrower than the view centre it; this also keeps std::clamp from getting a low limit
    // above its high one, which is undefined.
    if (hi - lo <= 2 * half) return (lo + hi) / 2;
    return std::clamp(center, lo + half, hi - half);
}

// The centre nearest to `center` on one axis that keeps both `own` and `other` at least
// `margin` inside a view of half size `half`; when no centre does, the one that keeps `own`
// at that margin on the side away from `other`.
float FrameAxis(float center, float own, float other, float half, float margin) {
    // For half 8 and margin 2, inner is 6. Points at 0 and 10 allow centres 4..6; points at 0 and
    // 20 allow none, so `own` at 0 gives centre 6.
    const float inner = std::max(half - margin, 0.0f);
    const float lo = std::max(own, other) - inner;
    const float hi = std::min(own, other) + inner;
    if (lo <= hi) return std::clamp(center, lo, hi);
    return other > own ? own + inner : own - inner;
}

// A lost framed object is looked for again this often, so a scene without one is not
// searched on every frame.
constexpr int kFramedSearchFrames = 15;

}  // namespace

void FollowCamera::Describe(Describer<FollowCamera>& d) {
    d.Field("Follow", &FollowCamera::follow);
    d.Field("offset", &FollowCamera::offset);
    d.Field("damping", &FollowCamera::damping);
    d.Field("deadZone", &FollowCamera::deadZone);
    d.Field("useBounds", &FollowCamera::useBounds);
    d.Field("boundsMin", &FollowCamera::boundsMin);
    d.Field("boundsMax", &FollowCamera::boundsMax);
    d.Field("snapOnStart", &FollowCamera::snapOnStart);
    d.Field("camera", &FollowCamera::camera);
    d.Field("noise", &FollowCamera::noise);
    d.Field("frameTag", &FollowCamera::frameTag);
    d.Field("frameOffset", &FollowCamera::frameOffset);
    d.Field("frameMargin", &FollowCamera::frameMargin);
    d.Operation("SetTarget", &FollowCamera::SetTarget);
    d.Operation("ClearTarget", &FollowCamera::ClearTarget);
}

void FollowCamera::OnActivate() {
    GetScene().System<FollowCameraSystem>().Add(*this);
}

void FollowCamera::OnDeactivate() {
    GetScene().System<FollowCameraSystem>().Remove(*this);
}

Camera* FollowCamera::ViewCamera() const {
    if (Camera* c = camera.Get()) return c;
    if (Camera* own = Object().GetComponent<Camera>()) return own;
    return Camera::Main(GetScene());
}

Vec2 FollowCamera::Goal(Vec2 at, Vec2 aim) const {
    return {IntoDeadZone(at.x, aim.x, deadZone.x), IntoDeadZone(at.y, aim.y, deadZone.y)};
}

Vec2 FollowCamera::Follow(Vec2 at, Vec2 goal, float scaledSeconds) const {
    return {Approach(at.x, goal.x, damping.x, scaledSeconds),
            Approach(at.y, goal.y, damping.y, scaledSeconds)};
}

SceneObject* FollowCamera::Framed() {
    if (frameTag.empty()) return nullptr;
    SceneObject* framed = framed_.Get();
    if (framed && framed->ActiveInHierarchy() && framed->Tag() == frameTag) return framed;
    framed_ = nullptr;
    // Counts calls, not time. The count stays at 15 while an object is held, so after a loss 15
    // calls return null and the next one searches.
    if (framedSearchIn_ > 0) {
        --framedSearchIn_;
        return nullptr;
    }
    framedSearchIn_ = kFramedSearchFrames;
    framed_ = GetScene().FindByTag(frameTag);
    return framed_.Get();
}

Vec2 FollowCamera::FrameWith(Vec2 goal, Vec2 target, const Camera& view) {
    SceneObject* framed = Framed();
    if (!framed) return goal;
    const Vec2 own = target + frameOffset;
    const Vec2 other = framed->Position().XY() + frameOffset;
    return {FrameAxis(goal.x, own.x, other.x, view.HalfWidth(), frameMargin.x),
            FrameAxis(goal.y, own.y, other.y, view.orthographicSize, frameMargin.y)};
}

Vec2 FollowCamera::ClampToBounds(Vec2 center, const Camera& view) const {
    return {ClampAxis(center.x, boundsMin.x, boundsMax.x, view.HalfWidth()),
            ClampAxis(center.y, boundsMin.y, boundsMax.y, view.orthographicSize)};
}

void FollowCamera::FollowStep(float scaledSeconds) {
    Camera* view = ViewCamera();
    if (!view) return;
    if (SceneObject* target = follow.Get()) {
        SceneObject& moved = view->Object();
        const Vec3 position = moved.Position();
        const Vec2 targetAt = target->Position().XY();
        const Vec2 aim = targetAt + offset;
        // Nothing clears placed_, so later targets are glided to.
        const bool snap = !placed_ && snapOnStart;
        const Vec2 goal = FrameWith(snap ? aim : Goal(position.XY(), aim), targetAt, *view);
        Vec2 center = snap ? goal : Follow(position.XY(), goal, scaledSeconds);
        placed_ = true;
        // Bounds win over framing, so clamping may push a framed point out of view.
        if (useBounds) center = ClampToBounds(center, *view);
        if (center != position.XY()) moved.SetPosition({center.x, center.y, position.z});
    }
    // Runs without a target too, and replaces the previous offset instead of adding to it.
    view->shakeOffset = noise.Advance(scaledSeconds);
}

}  // namespace engine
