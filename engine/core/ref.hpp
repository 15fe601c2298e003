#pragma once

#include <cassert>
#include <memory>

namespace engine {

/// Shared by an object and every Ref to it; cleared when the object is destroyed.
struct LifeAnchor {
    bool alive = true;
};

/// Base of everything a Ref can point at (scene objects and components).
class Tracked {
  public:
    Tracked() : anchor_(std::make_shared<LifeAnchor>()) {}
    virtual ~Tracked() { anchor_->alive = false; }
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    const std::shared_ptr<LifeAnchor>& Anchor() const { return anchor_; }

  private:
    std::shared_ptr<LifeAnchor> anchor_;
};

/// A weak handle to a scene object or component. It reads as null ("none or destroyed") once
/// its target has been destroyed, so a component may keep a Ref to a spawned copy that the
/// engine reclaims later.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: null converts implicitly, like a pointer
    Ref(T* target)          // NOLINT: so does a live pointer
        : target_(target), anchor_(target ? target->Anchor() : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(
        const Ref<U>& other)  // NOLINT: derived to base, like a pointer
        : Ref(static_cast<T*>(other.Get())) {}

    /// The target, or null when there is none or it has been destroyed.
    T* Get() const { return anchor_ && anchor_->alive ? target_ : nullptr; }
    T* operator->() const {
        assert(Get() && "Ref used after its target was destroyed");
        return Get();
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

  private:
    T* target_ = nullptr;
    std::shared_ptr<LifeAnchor> anchor_;
};

}  // namespace engine
