/*
 * Shared fixture for camera tests: it builds a runtime, an empty scene, a hero and a camera object
 * that carries both Camera and FollowCamera. Tests place the objects, set up the rig, call Step()
 * to run whole runtime frames and then read the camera back. The rig starts without a target, so
 * nothing is followed until a test sets one.
 */
#pragma once

// A scene with a camera rig and a hero to follow, stepped at 60 frames a second.

#include <gtest/gtest.h>

#include "engine/camera/camera.hpp"
#include "engine/camera/follow_camera.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/engine_components.hpp"

namespace engine::testing {

constexpr float kFrame = 1.0f / 60;

class CameraFixture : public ::testing::Test {
  protected:
    CameraFixture() {
        // Component types are registered before the first AddComponent. The members below are
        // already built by now, as they are initialised before this body runs.
        engine::RegisterEngineComponents(engine::ComponentRegistry::Global());
        cameraObject->AddComponent<engine::Camera>();
        rig = cameraObject->AddComponent<engine::FollowCamera>();
    }

    engine::Camera& Camera() { return *cameraObject->GetComponent<engine::Camera>(); }
    engine::Vec2 CameraAt() const { return cameraObject->Position().XY(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.Frame(kFrame);
    }

    // Declaration order matters from here on: the scene comes from the runtime and the objects
    // from the scene, so moving one up would use a member not yet built.
    engine::Runtime runtime{engine::RuntimeOptions{}};
    engine::Scene& scene = runtime.CreateEmptyScene("Test");
    engine::SceneObject* hero = scene.CreateObject("Hero");
    engine::SceneObject* cameraObject = scene.CreateObject("Main Camera");
    engine::FollowCamera* rig = nullptr;
};

}  // namespace engine::testing
