#pragma once
// How a Value<T> compares its contents. Plain values (numbers, booleans, enumerations,
// vectors) compare exactly with ==, vectors component by component, with no tolerance.
// Object references compare by identity, and an empty reference never equals anything:
// `Is` is false while the value is empty, and a set after an empty content always counts
// as a change. A reference type joins by specialising ValueTraits with kIsReference = true,
// IsEmpty and Same.

#include <memory>

#include "engine/scene/Handle.h"

namespace cw {

template <class T>
struct ValueTraits {
    static constexpr bool kIsReference = false;
    /// Exact equality.
    static bool Same(const T& a, const T& b) { return a == b; }
    static bool IsEmpty(const T&) { return false; }
};

template <class T>
struct ValueTraits<T*> {
    static constexpr bool kIsReference = true;
    static bool Same(T* a, T* b) { return a == b; }
    static bool IsEmpty(T* p) { return p == nullptr; }
};

template <class T>
struct ValueTraits<std::shared_ptr<T>> {
    static constexpr bool kIsReference = true;
    static bool Same(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) { return a.get() == b.get(); }
    static bool IsEmpty(const std::shared_ptr<T>& p) { return p == nullptr; }
};

// A handle whose object was destroyed reads as empty, so a value holding it behaves as
// if it had been cleared.
template <class T>
struct ValueTraits<Handle<T>> {
    static constexpr bool kIsReference = true;
    static bool Same(const Handle<T>& a, const Handle<T>& b) { return a.Get() == b.Get(); }
    static bool IsEmpty(const Handle<T>& h) { return h.IsEmpty(); }
};

/// True when `value` equals `other` under the rules above.
template <class T>
bool ValueIs(const T& value, const T& other) {
    using Traits = ValueTraits<T>;
    if constexpr (Traits::kIsReference) {
        if (Traits::IsEmpty(value)) return false;
    }
    return Traits::Same(value, other);
}

/// True when going from `last` to `next` is a change worth telling listeners about.
template <class T>
bool ValueChanged(const T& last, const T& next) {
    using Traits = ValueTraits<T>;
    if constexpr (Traits::kIsReference) {
        if (Traits::IsEmpty(last)) return true;
    }
    return !Traits::Same(last, next);
}

}  // namespace cw
