#pragma once
// An ordered list of callbacks. Adding appends (duplicates allowed, each called once per
// registration); removing takes out the most recent registration of that callback.
//
// A dispatch works on the list as it was when the dispatch began. Rather than copying the
// list at every dispatch, each change made during a dispatch is stamped with a version:
// an entry added during a dispatch is skipped by it (and by every dispatch that began
// before the addition), an entry removed during a dispatch is still called by the
// dispatches that began before the removal. Removed entries are compacted away when the
// outermost dispatch ends, so nested dispatches stay correct and a dispatch allocates
// nothing. Versions only grow while a dispatch runs, so a dispatch that begins at version
// 0 (the usual case) needs no per-entry test at all; that loop is inlined at the caller.
// The entry vector is never reordered while a dispatch runs; callbacks are copied out
// before they are called because a call may grow the vector.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include "game/core/Callback.h"

namespace cw {

template <class Signature>
class ListenerList;

template <class R, class... Args>
class ListenerList<R(Args...)> {
public:
    using CallbackType = Callback<R(Args...)>;

    ListenerList() = default;
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;

    /// Appends a registration; empty callbacks are ignored (they could never be called).
    void Add(const CallbackType& callback) {
        if (!callback) return;
        if (m_depth == 0) {
            m_entries.push_back({callback, 0, kNotRemoved});
        } else {
            m_entries.push_back({callback, ++m_version, kNotRemoved});
            m_dirty = true;
        }
    }

    /// Removes the most recent registration of `callback`; false when it has none.
    bool Remove(const CallbackType& callback) {
        for (size_t i = m_entries.size(); i-- > 0;) {
            Entry& e = m_entries[i];
            if (e.removed != kNotRemoved || !(e.callback == callback)) continue;
            if (m_depth == 0) {
                m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                e.removed = ++m_version;
                m_dirty = true;
            }
            return true;
        }
        return false;
    }

    /// True when the list holds no live registration.
    bool Empty() const { return Count() == 0; }
    /// Number of live registrations.
    size_t Count() const {
        if (!m_dirty) return m_entries.size();
        size_t n = 0;
        for (const Entry& e : m_entries) n += e.removed == kNotRemoved ? 1 : 0;
        return n;
    }
    /// True when the list holds any entry at all (cheap test before a dispatch).
    bool HasEntries() const { return !m_entries.empty(); }
    /// Number of live registrations of `callback`.
    size_t CountOf(const CallbackType& callback) const {
        size_t n = 0;
        for (const Entry& e : m_entries) n += (e.removed == kNotRemoved && e.callback == callback) ? 1 : 0;
        return n;
    }

    /// Calls every registration in order. A callback's failure stays inside its call (see
    /// Callback: every call is guarded), so the dispatch always reaches the end.
    void Invoke(Args... args) {
        if (m_entries.empty()) return;
        // A list nobody changed since the outermost dispatch began (the usual case) is
        // walked right here at the caller: every entry below `count` belongs to this
        // dispatch, whatever the callbacks change meanwhile. Only a dispatch nested in
        // one that saw changes needs the per-entry version test, out of line.
        if (m_version != 0) [[unlikely]] {
            InvokeVersioned(args...);
            return;
        }
        Dispatch scope(*this);
        const size_t count = m_entries.size();
        for (size_t i = 0; i < count; ++i) {
            const CallbackType callback = m_entries[i].callback;
            callback(args...);
        }
    }

    /// Calls the registrations in order until one answers false; true when none did
    /// (also when the list is empty).
    bool InvokeUntilFalse(Args... args)
        requires std::is_same_v<R, bool>
    {
        if (m_entries.empty()) return true;
        if (m_version != 0) [[unlikely]]
            return InvokeWhileTrueVersioned(args...);
        Dispatch scope(*this);
        const size_t count = m_entries.size();
        for (size_t i = 0; i < count; ++i) {
            const CallbackType callback = m_entries[i].callback;
            if (!callback(args...)) return false;
        }
        return true;
    }

private:
    [[gnu::noinline]] void InvokeVersioned(Args... args) {
        Dispatch scope(*this);
        const uint32_t version = m_version;
        const size_t count = m_entries.size();
        for (size_t i = 0; i < count; ++i) {
            const Entry& e = m_entries[i];
            if (e.added > version || e.removed <= version) continue;
            const CallbackType callback = e.callback;
            callback(args...);
        }
    }

    [[gnu::noinline]] bool InvokeWhileTrueVersioned(Args... args) {
        Dispatch scope(*this);
        const uint32_t version = m_version;
        const size_t count = m_entries.size();
        for (size_t i = 0; i < count; ++i) {
            const Entry& e = m_entries[i];
            if (e.added > version || e.removed <= version) continue;
            const CallbackType callback = e.callback;
            if (!callback(args...)) return false;
        }
        return true;
    }

    static constexpr uint32_t kNotRemoved = std::numeric_limits<uint32_t>::max();

    struct Entry {
        CallbackType callback;
        uint32_t added;    // version at which it was added (0: before any running dispatch)
        uint32_t removed;  // version at which it was removed, or kNotRemoved
    };

    // Counts nesting; the outermost dispatch compacts what was changed meanwhile. A
    // destructor, so that a failure leaving a callback still restores the list.
    struct Dispatch {
        explicit Dispatch(ListenerList& l) : list(l) { ++list.m_depth; }
        ~Dispatch() {
            if (--list.m_depth == 0 && list.m_dirty) [[unlikely]] list.Compact();
        }
        ListenerList& list;
    };

    // Out of line: only dispatches that saw changes get here.
    [[gnu::noinline]] void Compact() noexcept {
        size_t out = 0;
        for (size_t i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i].removed != kNotRemoved) continue;
            m_entries[out] = m_entries[i];
            m_entries[out].added = 0;
            ++out;
        }
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(out), m_entries.end());
        m_version = 0;
        m_dirty = false;
    }

    std::vector<Entry> m_entries;
    uint32_t m_version = 0;
    uint32_t m_depth = 0;
    bool m_dirty = false;
};

}  // namespace cw
