#pragma once
// A place for one callback (a tryer, a filter, a hook) that empties itself when its
// receiver dies, as a registration in a ListenerList is dropped. Calling it costs what
// calling the callback costs; the tie to the receiver is made when it is set.

#include <utility>

#include "engine/core/Lifetime.h"
#include "game/core/Callback.h"

namespace cw {

template <class Signature>
class CallbackSlot;

template <class R, class... Args>
class CallbackSlot<R(Args...)> {
public:
    using CallbackType = Callback<R(Args...)>;

    CallbackSlot() {
        m_link.cut = &Cut;
        m_link.slot = this;
    }
    CallbackSlot(const CallbackType& callback) : CallbackSlot() { Set(callback); }
    // The link points back at this slot: a slot stays where it was made.
    CallbackSlot(const CallbackSlot&) = delete;
    CallbackSlot& operator=(const CallbackSlot&) = delete;
    ~CallbackSlot() { Lifetime::Detach(m_link); }

    /// Replaces the callback (an empty one empties the slot).
    CallbackSlot& operator=(const CallbackType& callback) {
        Set(callback);
        return *this;
    }
    void Set(const CallbackType& callback) {
        Lifetime::Detach(m_link);
        m_callback = callback;
        if (const Lifetime* receiver = callback.ReceiverLifetime()) receiver->Attach(m_link);
    }

    /// True while a callback is set and its receiver lives.
    explicit operator bool() const { return static_cast<bool>(m_callback); }
    /// Calls the callback. Calling an empty slot is a programming error.
    R operator()(Args... args) const { return m_callback(std::forward<Args>(args)...); }
    /// The callback (empty once its receiver died).
    const CallbackType& Get() const { return m_callback; }

private:
    struct Link : LifetimeLink {
        CallbackSlot* slot = nullptr;
    };
    static void Cut(LifetimeLink& link) noexcept { static_cast<Link&>(link).slot->m_callback = {}; }

    CallbackType m_callback;
    Link m_link;
};

}  // namespace cw
