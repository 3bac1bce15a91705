#pragma once
// A stored value that tells its change listeners when a set really changed it. An
// optional filter may rewrite every incoming value. Equality follows ValueTraits.

#include <utility>

#include "game/core/Callback.h"
#include "game/core/CallbackSlot.h"
#include "game/core/ListenerList.h"
#include "game/core/ValueTraits.h"

namespace cw {

template <class T>
class Value {
public:
    /// (last value, incoming value) → the value to store.
    using Filter = Callback<T(const T& lastValue, const T& newValue)>;
    using Listener = Callback<void()>;

    /// Current and last value both start as `initialValue`.
    explicit Value(T initialValue) : m_CurrentValue(initialValue), m_LastValue(std::move(initialValue)) {}
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;

    /// The value now.
    const T& Get() const { return m_CurrentValue; }
    /// The value held before the most recent set of any kind.
    const T& GetLastValue() const { return m_LastValue; }
    /// True when the current value equals `value` (an empty reference equals nothing).
    bool Is(const T& value) const { return ValueIs(m_CurrentValue, value); }

    /// Appends a change listener (duplicates are called once per registration).
    void AddChangeListener(const Listener& listener) {
        m_Set.Add(listener);
        UpdateHooked();
    }
    /// Removes the most recent registration of `listener`.
    void RemoveChangeListener(const Listener& listener) {
        m_Set.Remove(listener);
        UpdateHooked();
    }
    /// Replaces the filter; an empty callback removes it (so does the death of its receiver).
    void SetFilter(const Filter& filter) {
        m_Filter = filter;
        m_Filtered = static_cast<bool>(filter);
        UpdateHooked();
    }

    /// Stores `value` (through the filter) and notifies the listeners if it changed.
    void Set(T value) {
        m_LastValue = std::move(m_CurrentValue);
        m_CurrentValue = std::move(value);
        // Many values are set every frame with nobody listening: one test ends those sets.
        if (!m_Hooked) return;
        if (m_Filtered) [[unlikely]]
            ApplyFilter();
        // Without listeners nobody cares whether it changed: skip the comparison.
        if (m_Set.HasEntries() && ValueChanged(m_LastValue, m_CurrentValue)) m_Set.Invoke();
    }
    /// Stores `value` and notifies the listeners whether or not it changed.
    void SetAndForceUpdate(T value) {
        Assign(std::move(value));
        m_Set.Invoke();
    }
    /// Stores `value` without notifying anybody.
    void SetAndDontUpdate(T value) { Assign(std::move(value)); }

    /// Number of live change listeners (for diagnostics and tests).
    size_t ListenerCount() const { return m_Set.Count(); }

private:
    void Assign(T value) {
        m_LastValue = std::move(m_CurrentValue);
        m_CurrentValue = std::move(value);
        // No game code installs a filter: keep its call out of the hot path.
        if (m_Filtered) [[unlikely]]
            ApplyFilter();
    }
    // The filter's receiver may have died since it was set: the slot is empty then.
    [[gnu::noinline]] void ApplyFilter() {
        if (m_Filter) m_CurrentValue = m_Filter(m_LastValue, m_CurrentValue);
    }
    // A listener removed during a dispatch stays in the list until that dispatch ends, so
    // the flag may stay set with nobody left; that only costs the full test in Set.
    void UpdateHooked() { m_Hooked = m_Filtered || m_Set.HasEntries(); }

    // What Set touches first, together.
    T m_CurrentValue;
    T m_LastValue;
    bool m_Hooked = false;    // a filter or a listener registration exists
    bool m_Filtered = false;  // a filter was set (its slot empties if its receiver dies)
    ListenerList<void()> m_Set;
    CallbackSlot<T(const T& lastValue, const T& newValue)> m_Filter;
};

}  // namespace cw
