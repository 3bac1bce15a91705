#pragma once
// A callback with identity and no allocation: a receiver pointer plus a per-function thunk.
// Two callbacks are the same when they name the same function on the same receiver, which
// is what listener removal needs; a std::function could neither compare nor stay off the heap.
//
//   Callback<void()>::Bind<&Vitals::OnChanged_Health>(this)   member function on a receiver
//   Callback<bool()>::Bind<&FreeFunction>()                   free function (no receiver)
//   Callback<void(float)>::Bind(functor)                      a callable object kept by reference
//
// A bound function may take its arguments in any form they convert to (by value, const
// reference), so handlers keep natural signatures.
//
// A receiver that is a `Lifetime` (every component and scene object is) is remembered as
// such: the lists and slots that keep the callback tie their record to it and drop it when
// the receiver dies, so a destroyed receiver is never called.

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Lifetime.h"
#include "engine/scene/FailureBoundary.h"

namespace cw {

namespace detail {

/// The class a member-function pointer belongs to.
template <class M>
struct MemberClass;
template <class R, class C, class... A>
struct MemberClass<R (C::*)(A...)> {
    using type = C;
};
template <class R, class C, class... A>
struct MemberClass<R (C::*)(A...) const> {
    using type = C;
};
template <class R, class C, class... A>
struct MemberClass<R (C::*)(A...) noexcept> {
    using type = C;
};
template <class R, class C, class... A>
struct MemberClass<R (C::*)(A...) const noexcept> {
    using type = C;
};

template <class T>
void* ErasePointer(T* p) {
    return const_cast<void*>(static_cast<const void*>(p));
}

}  // namespace detail

template <class Signature>
class Callback;

template <class R, class... Args>
class Callback<R(Args...)> {
public:
    using Thunk = R (*)(void*, Args...);

    constexpr Callback() = default;

    /// `Method` called on `receiver`. A receiver that is a `Lifetime` is dropped by the lists
    /// and slots keeping the callback when it dies; any other must outlive every call.
    template <auto Method, class C>
    static Callback Bind(C* receiver) {
        static_assert(std::is_member_function_pointer_v<decltype(Method)>, "Bind<&Class::Method>(receiver)");
        static_assert(std::is_invocable_r_v<R, decltype(Method), C*, Args...>,
                      "the method cannot be called on this receiver with these arguments");
        using Owner = typename detail::MemberClass<decltype(Method)>::type;
        // Store the pointer adjusted to the declaring class, so that binding through a
        // derived pointer and through a base pointer give the same identity.
        const Owner* owner = receiver;
        return Callback(detail::ErasePointer(owner), &MemberThunk<Method, Owner>, LifetimeOf(receiver));
    }

    /// A free (or static member) function.
    template <auto Function>
    static Callback Bind() {
        static_assert(!std::is_member_function_pointer_v<decltype(Function)>,
                      "member functions need a receiver");
        static_assert(std::is_invocable_r_v<R, decltype(Function), Args...>, "the function does not fit");
        return Callback(nullptr, &FreeThunk<Function>);
    }

    /// A callable object, kept by reference (it must outlive every call unless it is a
    /// `Lifetime`); its address is its identity.
    template <class F>
    static Callback Bind(F& functor) {
        static_assert(!std::is_pointer_v<F>, "pass the callable object itself");
        static_assert(std::is_invocable_r_v<R, F&, Args...>, "the callable does not fit");
        return Callback(detail::ErasePointer(&functor), &FunctorThunk<F>, LifetimeOf(&functor));
    }

    /// Calls the bound function. Calling an empty callback is a programming error.
    R operator()(Args... args) const { return m_thunk(m_receiver, std::forward<Args>(args)...); }

    /// True when a function is bound.
    explicit operator bool() const { return m_thunk != nullptr; }
    /// The receiver (null for free functions and empty callbacks).
    void* Receiver() const { return m_receiver; }
    /// The function called with the receiver (null for empty callbacks).
    Thunk Invoker() const { return m_thunk; }
    /// The receiver as a `Lifetime`, or null when it is none (then it must outlive the calls).
    const Lifetime* ReceiverLifetime() const { return m_lifetime; }

    /// Same function on the same receiver.
    friend bool operator==(const Callback& a, const Callback& b) {
        return a.m_thunk == b.m_thunk && a.m_receiver == b.m_receiver;
    }

private:
    constexpr Callback(void* receiver, Thunk thunk, const Lifetime* lifetime = nullptr)
        : m_receiver(receiver), m_thunk(thunk), m_lifetime(lifetime) {}

    template <class C>
    static const Lifetime* LifetimeOf(C* receiver) {
        if constexpr (std::is_base_of_v<Lifetime, C>)
            return receiver;
        else
            return nullptr;
    }

    // Every thunk is a guarded call: a failure thrown by the bound function is logged once
    // (with the receiver when it is a component) and the caller goes on as if the function
    // had answered "no" (false for tryers, an empty value otherwise).
    template <class Receiver, class Fn>
    static R Guarded(const Receiver* receiver, Fn&& fn) noexcept {
        try {
            return fn();
        } catch (...) {
            if constexpr (std::is_base_of_v<Component, Receiver>)
                ReportFailedCall(receiver, CallPhase::HubCall);
            else
                ReportFailedCall(nullptr, CallPhase::HubCall);
            if constexpr (!std::is_void_v<R>) return R{};
        }
    }
    template <auto Method, class Owner>
    static R MemberThunk(void* receiver, Args... args) {
        Owner* owner = static_cast<Owner*>(receiver);
        return Guarded(owner, [&]() -> R { return std::invoke(Method, owner, std::forward<Args>(args)...); });
    }
    template <auto Function>
    static R FreeThunk(void*, Args... args) {
        return Guarded(static_cast<const void*>(nullptr),
                       [&]() -> R { return std::invoke(Function, std::forward<Args>(args)...); });
    }
    template <class F>
    static R FunctorThunk(void* receiver, Args... args) {
        F* functor = static_cast<F*>(receiver);
        return Guarded(functor, [&]() -> R { return std::invoke(*functor, std::forward<Args>(args)...); });
    }

    void* m_receiver = nullptr;
    Thunk m_thunk = nullptr;
    const Lifetime* m_lifetime = nullptr;  // follows from the receiver: not part of the identity
};

}  // namespace cw
