#pragma once
// A fire-and-forget broadcast: `Message<>` without an argument, `Message<T>` with one.

#include "game/core/Callback.h"
#include "game/core/ListenerList.h"

namespace cw {

template <class... Ts>
class Message {
    static_assert(sizeof...(Ts) <= 1, "messages carry at most one argument");

public:
    using Listener = Callback<void(const Ts&...)>;

    Message() = default;
    Message(const Message&) = delete;
    Message& operator=(const Message&) = delete;

    /// Appends a listener (duplicates are called once per registration).
    void AddListener(const Listener& listener) { m_Listeners.Add(listener); }
    /// Removes the most recent registration of `listener`.
    void RemoveListener(const Listener& listener) { m_Listeners.Remove(listener); }
    /// Calls the listeners in order; nothing happens without listeners.
    void Send(const Ts&... message) { m_Listeners.Invoke(message...); }

    /// Number of live listeners.
    size_t ListenerCount() const { return m_Listeners.Count(); }

private:
    ListenerList<void(const Ts&...)> m_Listeners;
};

}  // namespace cw
