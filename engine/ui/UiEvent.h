#pragma once
// A list of listeners for a widget event (a button's click, a toggle's or slider's change).
// A dispatch works on the list as it was when it began, so listeners may add or remove
// listeners (or destroy the widget's object) while being called.

#include <functional>
#include <utility>
#include <vector>

namespace cw {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    /// Appends a listener; returns its id for RemoveListener.
    int AddListener(Listener listener) {
        const int id = ++m_lastId;
        m_listeners.emplace_back(id, std::move(listener));
        return id;
    }
    /// Removes the listener with `id`; unknown ids do nothing.
    void RemoveListener(int id) {
        for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it)
            if (it->first == id) {
                m_listeners.erase(it);
                return;
            }
    }
    /// Removes every listener.
    void RemoveAllListeners() { m_listeners.clear(); }
    /// Number of listeners.
    int ListenerCount() const { return static_cast<int>(m_listeners.size()); }
    /// Calls every listener in the order they were added.
    void Invoke(Args... args) const {
        if (m_listeners.empty()) return;
        const auto snapshot = m_listeners;
        for (const auto& entry : snapshot)
            if (entry.second) entry.second(args...);
    }

private:
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_lastId = 0;
};

}  // namespace cw
