/*
 * Keeps the object tree, its active state and its transforms consistent as callbacks and callers
 * change them. SetActive, SetParent and the scene's object creation feed PropagateActive, which
 * walks down the tree and calls the components' lifecycle methods through NotifyActivated and
 * NotifyDeactivated. World values are not cached: they are computed from local ones by walking up
 * the parents, and the world setters convert back to local values. Changes to place or form also
 * advance a counter shared with the scene.
 */
#include "engine/core/scene_object.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.hpp"

namespace engine {

// The result applies `inner` first, then this one, so a parent's transform goes on the left of its
// child's.
Affine2D Affine2D::operator*(const Affine2D& inner) const {
    Affine2D out;
    out.a = a * inner.a + c * inner.b;
    out.b = b * inner.a + d * inner.b;
    out.c = a * inner.c + c * inner.d;
    out.d = b * inner.c + d * inner.d;
    out.offset = Apply(inner.offset);
    return out;
}

Affine2D Affine2D::Inverse() const {
    float det = a * d - b * c;
    // A collapsed transform, such as one with a zero scale, yields the identity, so SetPosition
    // under such a parent stores the world x and y as local ones.
    if (std::fabs(det) < 1e-20f) return Affine2D{};
    Affine2D inv;
    inv.a = d / det;
    inv.b = -b / det;
    inv.c = -c / det;
    inv.d = a / det;
    inv.offset = inv.ApplyVector(-offset);
    return inv;
}

// Holding the counter's address lets the inline setters in the header advance it where Scene is
// only forward declared.
SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene), clock_(&scene.changeClock_), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
    const int clamped = std::clamp(layer, 0, 31);
    if (clamped == layer_) return;
    layer_ = clamped;
    TouchForm();
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (SceneObject* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

bool SceneObject::IsDescendantOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (o == ancestor) return true;
    }
    return false;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // While building, only the flag is recorded; Scene::FinishBuilding later derives the hierarchy
    // state from it.
    if (building_) return;
    const bool before = activeInHierarchy_;
    PropagateActive(parent_ ? parent_->activeInHierarchy_ : true);
    if (activeInHierarchy_ != before) scene_->HierarchyChanged(*this);
}

void SceneObject::PropagateActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Stopping here is enough for the subtree, since the children's state depends on this one,
    // which has not changed.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Parents are told before their children on the way in, after them on the way out.
    if (now) NotifyActivated();
    // A callback may re-parent or deactivate children: walk a copy, skip what moved away.
    std::vector<SceneObject*> children = children_;
    for (SceneObject* child : children) {
        // If a callback flipped this object again, the nested call has already handled the
        // children, so the outer walk must not overwrite them.
        if (child->parent_ == this && activeInHierarchy_ == now) child->PropagateActive(now);
    }
    if (!now) NotifyDeactivated();
}

void SceneObject::NotifyActivated() {
    // Components attached by a callback below are activated by Attach itself.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count && activeInHierarchy_; ++i) {
        Component* c = components_[i].get();
        if (!c->created_) {
            // Set before the call, so that a nested activation from OnCreate cannot run it twice.
            c->created_ = true;
            c->OnCreate();
        }
        // A disabled component is created but not activated. The state is read again because
        // OnCreate may have changed it.
        if (c->enabled_ && !c->activeNotified_ && activeInHierarchy_) {
            c->activeNotified_ = true;
            c->OnActivate();
        }
    }
}

void SceneObject::NotifyDeactivated() {
    for (auto& owned : components_) {
        Component* c = owned.get();
        scene_->Routines().CancelOwnedBy(c);
        // Pairs each OnDeactivate with an earlier OnActivate; components that never got one are
        // skipped.
        if (c->activeNotified_) {
            c->activeNotified_ = false;
            c->OnDeactivate();
        }
    }
}

Component* SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->object_ = this;
    components_.push_back(std::move(component));
    scene_->Register(c);
    // Otherwise OnCreate waits for NotifyActivated, when the object first becomes active.
    if (!building_ && activeInHierarchy_) {
        c->created_ = true;
        c->OnCreate();
        if (c->enabled_ && activeInHierarchy_ && !c->activeNotified_) {
            c->activeNotified_ = true;
            c->OnActivate();
        }
    }
    return c;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
    // IsDescendantOf counts the object itself, so this refuses both self-parenting and cycles.
    if (parent == parent_ || (parent && parent->IsDescendantOf(this))) return;
    Vec3 worldPos = Position();
    float worldRot = Rotation();
    Vec3 worldScale = LossyScale();

    // Systems are told twice: here with the old parent still linked, and at the end with the new
    // one.
    scene_->HierarchyChanged(*this);
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    } else {
        scene_->RemoveRoot(this);
    }
    parent_ = parent;
    // Stamped even if the local values stay the same, because a new parent changes what they mean
    // in the world.
    TouchPlace();
    TouchForm();
    if (parent_) {
        parent_->children_.push_back(this);
    } else {
        scene_->AddRoot(this);
    }

    if (keepWorldPosition) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 parentScale = parent_ ? parent_->LossyScale() : Vec3{1, 1, 1};
        // World scale 6 under a parent scale of 2 becomes local 3; a parent scale near zero leaves
        // the value undivided.
        auto divide = [](float v, float by) { return std::fabs(by) > 1e-20f ? v / by : v; };
        SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)});
    }
    if (!building_) PropagateActive(parent_ ? parent_->activeInHierarchy_ : true);
    scene_->HierarchyChanged(*this);
}

Affine2D SceneObject::WorldTransform() const {
    float rad = localRotation_ * kDegToRad;
    float cs = std::cos(rad);
    float sn = std::sin(rad);
    Affine2D local;
    // Scale comes before rotation: with scale (2, 1) and 90 degrees, local (1, 0) lands at about
    // (0, 2).
    local.a = cs * localScale_.x;
    local.b = sn * localScale_.x;
    local.c = -sn * localScale_.y;
    local.d = cs * localScale_.y;
    local.offset = localPosition_.XY();
    return parent_ ? parent_->WorldTransform() * local : local;
}

Vec3 SceneObject::Position() const {
    if (!parent_) return localPosition_;
    // The parent's transform is used because the object's own rotation and scale do not move its
    // origin.
    Vec2 p = parent_->WorldTransform().Apply(localPosition_.XY());
    return {p.x, p.y, parent_->Position().z + localPosition_.z};
}

void SceneObject::SetPosition(Vec3 world) {
    if (!parent_) {
        SetLocalPosition(world);
        return;
    }
    // With an unrotated parent at (10, 0) and scale 2, world (14, 0) becomes local (2, 0).
    Vec2 p = parent_->WorldTransform().Inverse().Apply(world.XY());
    SetLocalPosition({p.x, p.y, world.z - parent_->Position().z});
}

float SceneObject::Rotation() const {
    float sum = 0;
    // The sum is not wrapped: 350 under 20 reports 370.
    for (const SceneObject* o = this; o; o = o->parent_) sum += o->localRotation_;
    return sum;
}

void SceneObject::SetRotation(float worldDegrees) {
    SetLocalRotation(worldDegrees - (parent_ ? parent_->Rotation() : 0.0f));
}

Vec3 SceneObject::LossyScale() const {
    Vec3 s = localScale_;
    for (const SceneObject* o = parent_; o; o = o->parent_) {
        s = {s.x * o->localScale_.x, s.y * o->localScale_.y, s.z * o->localScale_.z};
    }
    return s;
}

// Built from the angle alone, so a negative scale does not flip it.
Vec2 SceneObject::Right() const {
    float rad = Rotation() * kDegToRad;
    return {std::cos(rad), std::sin(rad)};
}

}  // namespace engine
