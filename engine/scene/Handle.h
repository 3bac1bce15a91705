#pragma once
// A generation-checked reference to a scene object or component. It never dangles:
// once its object is destroyed (at the end of the frame) it compares equal to empty.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/scene/Object.h"

namespace cw {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    /// A handle to `object` (null gives an empty handle).
    Handle(T* object) {
        if (object) {
            m_index = object->SlotIndex();
            m_generation = object->SlotGeneration();
        }
    }
    Handle(T& object) : Handle(&object) {}
    /// Converts from a handle to a derived type.
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}

    /// The object, or null when the handle is empty or its object is gone.
    T* Get() const {
        return m_generation ? static_cast<T*>(Object::Resolve(m_index, m_generation)) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// True when the handle was never set or its object is gone.
    bool IsEmpty() const { return Get() == nullptr; }
    /// Forgets the object.
    void Reset() {
        m_index = 0;
        m_generation = 0;
    }

    /// Identity: the same live object. Two empty handles are equal (both are "none").
    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    uint32_t m_index = 0;
    uint32_t m_generation = 0;  // 0 never names a live slot
};

/// Dynamic cast through a handle (empty when the object is not a U).
template <class U, class T>
Handle<U> HandleCast(const Handle<T>& h) {
    return Handle<U>(dynamic_cast<U*>(h.Get()));
}

}  // namespace cw
