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
// The entry vector is never reordered while a dispatch runs; a callback's two words are
// read out before it is called because a call may grow the vector.
//
// A registration whose receiver is a `Lifetime` is tied to it by a link (allocated when it
// is added, never at a dispatch). When the receiver dies the registration is taken out at
// once, also from a dispatch running meanwhile: its function is replaced by one that does
// nothing (and agrees, for tryers) before any later entry is reached.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Lifetime.h"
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
    ~ListenerList() {
        for (Link*& link : m_links) FreeLink(link);
    }

    /// Appends a registration; empty callbacks are ignored (they could never be called).
    void Add(const CallbackType& callback) {
        if (!callback) return;
        std::unique_ptr<Link> link;
        if (callback.ReceiverLifetime()) {
            link = std::make_unique<Link>();
            link->cut = &CutEntry;
            link->list = this;
        }
        // The links are kept from the first linked registration on, one per entry; a
        // failed push leaves both vectors as they were.
        const bool linked = link || !m_links.empty();
        if (linked) {
            m_links.resize(m_entries.size());  // nothing to do unless this is the first link
            m_links.push_back(nullptr);
        }
        try {
            m_entries.push_back(
                {callback.Receiver(), callback.Invoker(), m_depth == 0 ? 0 : ++m_version, kNotRemoved});
        } catch (...) {
            if (linked) m_links.pop_back();
            throw;
        }
        if (m_depth != 0) m_dirty = true;
        if (link) {
            m_links.back() = link.get();
            callback.ReceiverLifetime()->Attach(*link.release());
        }
    }

    /// Removes the most recent registration of `callback`; false when it has none.
    bool Remove(const CallbackType& callback) {
        for (size_t i = m_entries.size(); i-- > 0;) {
            Entry& e = m_entries[i];
            if (e.removed != kNotRemoved || !e.Is(callback)) continue;
            if (m_depth == 0) {
                if (!m_links.empty()) FreeLink(m_links[i]);
                Erase(i);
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
        for (const Entry& e : m_entries) n += (e.removed == kNotRemoved && e.Is(callback)) ? 1 : 0;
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
            const Entry& e = m_entries[i];
            e.thunk(e.receiver, args...);
        }
    }

    /// Calls the registrations in order until one answers false; true when none did
    /// (also when the list is empty).
    bool InvokeUntilFalse(Args... args) requires std::is_same_v<R, bool> {
        if (m_entries.empty()) return true;
        if (m_version != 0) [[unlikely]]
            return InvokeWhileTrueVersioned(args...);
        Dispatch scope(*this);
        const size_t count = m_entries.size();
        for (size_t i = 0; i < count; ++i) {
            const Entry& e = m_entries[i];
            if (!e.thunk(e.receiver, args...)) return false;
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
            e.thunk(e.receiver, args...);
        }
    }

    [[gnu::noinline]] bool InvokeWhileTrueVersioned(Args... args) {
        Dispatch scope(*this);
        const uint32_t version = m_version;
        const size_t count = m_entries.size();
        for (size_t i = 0; i < count; ++i) {
            const Entry& e = m_entries[i];
            if (e.added > version || e.removed <= version) continue;
            if (!e.thunk(e.receiver, args...)) return false;
        }
        return true;
    }

    static constexpr uint32_t kNotRemoved = std::numeric_limits<uint32_t>::max();

    // Ties an entry to its receiver's life; found again by address, as entries move.
    // Kept beside the entries rather than in them, so that a dispatch reads what it did
    // before there were links.
    struct Link : LifetimeLink {
        ListenerList* list = nullptr;
    };

    using Thunk = typename CallbackType::Thunk;

    // A callback kept as its two words, so that a call reads them into registers.
    struct Entry {
        void* receiver;
        Thunk thunk;
        uint32_t added;    // version at which it was added (0: before any running dispatch)
        uint32_t removed;  // version at which it was removed, or kNotRemoved

        bool Is(const CallbackType& c) const { return receiver == c.Receiver() && thunk == c.Invoker(); }
    };

    // What a registration whose receiver died becomes until it is compacted away: it does
    // nothing, and a tryer agrees so that the others decide.
    static R Inert(void*, Args...) {
        if constexpr (std::is_same_v<R, bool>)
            return true;
        else if constexpr (!std::is_void_v<R>)
            return R{};
    }

    static void FreeLink(Link*& link) noexcept {
        if (!link) return;
        Lifetime::Detach(*link);
        delete link;
        link = nullptr;
    }

    void Erase(size_t i) {
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
        if (!m_links.empty()) m_links.erase(m_links.begin() + static_cast<std::ptrdiff_t>(i));
    }

    // The receiver of `link` died (the link is already detached).
    static void CutEntry(LifetimeLink& cut) noexcept {
        Link* link = static_cast<Link*>(&cut);
        ListenerList& list = *link->list;
        for (size_t i = 0; i < list.m_links.size(); ++i) {
            if (list.m_links[i] != link) continue;
            list.m_links[i] = nullptr;
            Entry& e = list.m_entries[i];
            if (list.m_depth == 0) {
                list.Erase(i);
            } else {
                e.receiver = nullptr;
                e.thunk = &Inert;
                if (e.removed == kNotRemoved) e.removed = ++list.m_version;
                list.m_dirty = true;
            }
            break;
        }
        delete link;
    }

    // Counts nesting; the outermost dispatch compacts what was changed meanwhile. A
    // destructor, so that a failure leaving a callback still restores the list.
    struct Dispatch {
        explicit Dispatch(ListenerList& l) : list(l) { ++list.m_depth; }
        ~Dispatch() {
            if (--list.m_depth == 0 && list.m_dirty) [[unlikely]]
                list.Compact();
        }
        ListenerList& list;
    };

    // Out of line: only dispatches that saw changes get here.
    [[gnu::noinline]] void Compact() noexcept {
        const bool linked = !m_links.empty();
        size_t out = 0;
        for (size_t i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i].removed != kNotRemoved) {
                if (linked) FreeLink(m_links[i]);
                continue;
            }
            m_entries[out] = m_entries[i];
            m_entries[out].added = 0;
            if (linked) m_links[out] = m_links[i];
            ++out;
        }
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(out), m_entries.end());
        if (linked) m_links.erase(m_links.begin() + static_cast<std::ptrdiff_t>(out), m_links.end());
        m_version = 0;
        m_dirty = false;
    }

    // What a dispatch reads first, together.
    std::vector<Entry> m_entries;
    uint32_t m_version = 0;
    uint32_t m_depth = 0;
    bool m_dirty = false;
    // Empty until a receiver is a Lifetime, then one per entry (null for the others).
    std::vector<Link*> m_links;
};

}  // namespace cw
