#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/component.hpp"

namespace engine {
namespace detail {

/// Yes-or-no answers remembered per class, keyed by the address of the class's type_info: a
/// small open-addressed table, since a search looks one up for every component it passes.
class CastAnswers {
  public:
    enum class Answer : std::uint8_t { Unknown, No, Yes };

    Answer Find(const std::type_info* type) const {
        if (slots_.empty()) return Answer::Unknown;
        for (std::size_t i = Home(type);; i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i].type == type) return slots_[i].answer;
            if (!slots_[i].type) return Answer::Unknown;
        }
    }
    void Remember(const std::type_info* type, bool yes) {
        if (2 * (count_ + 1) > slots_.size()) Grow();
        std::size_t i = Home(type);
        while (slots_[i].type && slots_[i].type != type) i = (i + 1) & (slots_.size() - 1);
        if (!slots_[i].type) ++count_;
        slots_[i] = {type, yes ? Answer::Yes : Answer::No};
    }

  private:
    struct Slot {
        const std::type_info* type = nullptr;
        Answer answer = Answer::Unknown;
    };
    std::size_t Home(const std::type_info* type) const {
        // Fibonacci hashing of the address: its low bits are alignment, its high bits alike.
        const auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type));
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 40) & (slots_.size() - 1);
    }
    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        count_ = 0;
        for (const Slot& s : old) {
            if (s.type) Remember(s.type, s.answer == Answer::Yes);
        }
    }
    std::vector<Slot> slots_;  // a power of two long, at most half full
    std::size_t count_ = 0;
};

}  // namespace detail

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
        thread_local detail::CastAnswers answers;
        const std::type_info* type = &typeid(*component);
        detail::CastAnswers::Answer answer = answers.Find(type);
        if (answer == detail::CastAnswers::Answer::Unknown) {
            T* cast = dynamic_cast<T*>(component);
            answers.Remember(type, cast != nullptr);
            return cast;
        }
        return answer == detail::CastAnswers::Answer::Yes ? dynamic_cast<T*>(component) : nullptr;
    }
}

}  // namespace engine
