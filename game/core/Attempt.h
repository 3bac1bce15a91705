#pragma once
// A request that one component, the tryer, decides on and carries out; listeners hear of
// it only when it succeeded. `Attempt<>` takes no argument and succeeds when it has no
// tryer; `Attempt<T>` and `Attempt<T, V>` carry arguments and fail without a tryer.
//
// The arguments are copied once into the attempt and handed by reference to the tryer and
// then to the listeners, so what the tryer writes back (a scaled damage, say) is what
// every listener sees.

#include <utility>

#include "game/core/Callback.h"
#include "game/core/CallbackSlot.h"
#include "game/core/ListenerList.h"

namespace cw {

/// The tryer of a plain attempt and of activities.
using TryerDelegate = Callback<bool()>;

template <class... Ts>
class Attempt {
    static_assert(sizeof...(Ts) <= 2, "attempts carry at most two arguments");

public:
    /// The tryer: decides and performs; true when done.
    using GenericTryerDelegate = Callback<bool(Ts&...)>;
    using Listener = Callback<void(const Ts&...)>;

    Attempt() = default;
    Attempt(const Attempt&) = delete;
    Attempt& operator=(const Attempt&) = delete;

    /// Replaces the tryer (the last call wins; an empty callback removes it, and so does the
    /// death of its receiver).
    void SetTryer(const GenericTryerDelegate& tryer) { m_Tryer = tryer; }
    /// Appends a listener, called after every successful try.
    void AddListener(const Listener& listener) { m_Listeners.Add(listener); }
    /// Removes the most recent registration of `listener`.
    void RemoveListener(const Listener& listener) { m_Listeners.Remove(listener); }

    /// Asks the tryer; on success calls the listeners in order and answers true.
    bool Try(Ts... args) {
        if constexpr (sizeof...(Ts) == 0) {
            if (m_Tryer && !m_Tryer()) return false;
        } else {
            if (!m_Tryer || !m_Tryer(args...)) return false;
        }
        m_Listeners.Invoke(args...);
        return true;
    }

    /// True when a tryer is set.
    bool HasTryer() const { return static_cast<bool>(m_Tryer); }
    /// Number of live listeners.
    size_t ListenerCount() const { return m_Listeners.Count(); }

private:
    CallbackSlot<bool(Ts&...)> m_Tryer;
    ListenerList<void(const Ts&...)> m_Listeners;
};

}  // namespace cw
