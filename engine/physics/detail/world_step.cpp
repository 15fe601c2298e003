// One physics step: bodies follow code-moved objects, the world advances, objects follow
// their bodies, contacts are sent, strays are switched off.
#include <cmath>

#include "engine/core/scene.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/detail/pose.hpp"
#include "engine/physics/detail/world_core.hpp"

namespace engine::detail {

void WorldCore::Step(float seconds) {
    Settle();
    SyncIn();
    Settle();
    tracker_.SetStep(++step_);
    BeginSweeps();
    world_.Step(seconds, settings_.velocityIterations, settings_.positionIterations);
    EndSweeps(seconds);
    WriteBack();
    CheckBounds();
    Dispatch();
}

// Only what may have moved is looked at: an object whose stamps (and its ancestors') are no
// newer than the last look has the pose, layer, frame and carrier it had then. (A Body2D that
// comes takes over the colliders below it by itself, see BodyAdded.)
void WorldCore::SyncIn() {
    const std::uint64_t now = scene_->ChangeClock();
    for (BodyLink* link : bodies_) {
        if (!link->enabled || PoseStamp(*link->object) <= link->seen) continue;
        Pose pose = PoseOf(*link->object);
        if (pose != link->synced) {
            // Moved by code since the last step: the body jumps there and keeps its velocity.
            CheckHoldable(*link->object, pose);
            link->body->SetTransform({pose.position.x, pose.position.y}, pose.rotation * kDegToRad);
            link->body->SetAwake(true);
            link->synced = pose;
            link->written = link->body->GetPosition();
            link->writtenAngle = link->body->GetAngle();
        }
        link->seen = now;
    }
    for (ColliderLink* link : colliders_) {
        const SceneObject& object = *link->object;
        if (ShapeStamp(object, link->bodyObject) <= link->seen) continue;
        if (object.Layer() != link->layer) {
            link->layer = object.Layer();
            ListOnLayer(*link, link->layer);
            for (b2Fixture* f : link->fixtures) f->Refilter();
        }
        // A collider queued to move to another carrier is looked at again next step.
        if (link->ownBody) {
            if (HostFor(*link->owner)) {
                Queue(*link->owner);  // moved under a body
                continue;
            }
            Pose pose = PoseOf(object);
            if (pose != link->ownSynced) {
                CheckHoldable(object, pose);
                link->ownBody->SetTransform({pose.position.x, pose.position.y},
                                            pose.rotation * kDegToRad);
                link->ownSynced = pose;
            }
        } else if (!link->onCarrierObject && HostFor(*link->owner) != link->body) {
            Queue(*link->owner);  // moved under another body
            continue;
        }
        link->seen = now;
        // A changed scale (an object turned around) or a moved child reshapes the collider;
        // most turns give the same outline and cost nothing.
        Affine2D frame = FrameFor(*link->owner, link->body);
        if (SameTransform(frame, link->frame)) continue;
        link->frame = frame;
        std::vector<ShapePiece> pieces;
        link->owner->BuildShape(frame, pieces);
        if (pieces != link->pieces) {
            link->shapeChanged = true;
            Queue(*link->owner);
        }
    }
}

// Only awake bodies can have been moved by the simulation; a sleeping one is left alone.
void WorldCore::WriteBack() {
    for (BodyLink* link : bodies_) {
        if (!link->enabled) continue;
        b2Body* b = link->body;
        if (!b->IsAwake() || b->GetType() == b2_staticBody) continue;
        const b2Vec2 p = b->GetPosition();
        const float angle = b->GetAngle();
        const bool moved = !(p == link->written);
        const bool turned = angle != link->writtenAngle;
        if (!moved && !turned) continue;
        link->written = p;
        link->writtenAngle = angle;
        SceneObject& object = *link->object;
        if (!object.Parent()) {
            if (moved) object.SetLocalPosition({p.x, p.y, object.LocalPosition().z});
            if (turned) object.SetLocalRotation(angle * kRadToDeg);
        } else {
            if (moved) object.SetPosition({p.x, p.y, object.Position().z});
            if (turned) object.SetRotation(angle * kRadToDeg);
        }
        link->synced = PoseOf(object);
        // Body and object agree now: the stamps this write gave are no move by code.
        link->seen = scene_->ChangeClock();
    }
}

void WorldCore::CheckBounds() {
    const Vec2 lo = settings_.boundsMin;
    const Vec2 hi = settings_.boundsMax;
    // Deactivation runs game code, which may add bodies: walk by index.
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        BodyLink& link = *bodies_[i];
        if (!link.enabled || !link.spawned) continue;
        const b2Vec2 p = link.body->GetPosition();
        if (p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y) continue;
        if (SceneObject* root = link.spawnedRoot.Get(); root && root->ActiveSelf()) {
            root->SetActive(false);
        }
    }
}

}  // namespace engine::detail
