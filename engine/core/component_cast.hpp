#pragma once

#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/component.hpp"

namespace engine {

/// dynamic_cast<T*>(component) (null for null), for the component searches of objects and
/// scenes. Whether a class can be a T at all is the same for every object of that class, so
/// it is asked of dynamic_cast once per most-derived class and remembered: a search asks it
/// of every component and nearly always in vain, and a failed dynamic_cast walks the class's
/// bases comparing their names as strings (classes of unnamed namespaces have no merged
/// type_info), which made searching cost more than the frame's own work.
template <class T>
T* ComponentCast(Component* component) {
    if (!component) return nullptr;
    if constexpr (std::is_base_of_v<T, Component>) {
        return component;
    } else {
        // One table per thread: saves and tests may search from threads of their own.
        thread_local std::unordered_map<const std::type_info*, bool> castable;
        const auto [entry, added] = castable.try_emplace(&typeid(*component), false);
        if (added) entry->second = dynamic_cast<T*>(component) != nullptr;
        return entry->second ? dynamic_cast<T*>(component) : nullptr;
    }
}

}  // namespace engine
