#pragma once
// Small builders of item definitions and databases for the item tests.

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "game/core/Message.h"
#include "game/items/ItemDatabase.h"
#include "game/items/ItemHolder.h"

namespace cw::test {

namespace IP = ItemProperty;

/// A property value for a definition or a custom list.
inline std::unique_ptr<IP::Value> Prop(std::string name, IP::Type type, IP::Payload payload = {}) {
    return std::make_unique<IP::Value>(std::move(name), type, payload);
}
inline std::unique_ptr<IP::Value> Durability(float current, float full = 100) {
    return Prop("Durability", IP::Type::Float, IP::Float(current, full));
}

/// A definition named `name` with `stackSize`, in `category`, with `properties`.
inline std::shared_ptr<ItemData> Def(std::string name, int stackSize = 1, std::string category = "Resources",
                                     PropertyValueList properties = {}) {
    auto d = std::make_shared<ItemData>();
    d->m_Name = name;
    d->m_DisplayName = std::move(name);
    d->m_StackSize = stackSize;
    d->m_Category = std::move(category);
    d->m_PropertyValues = std::move(properties);
    return d;
}

/// A property list of the given values, in order.
template <class... P>
PropertyValueList Props(P&&... values) {
    PropertyValueList list;
    (list.push_back(std::forward<P>(values)), ...);
    return list;
}

/// Counts the announcements of a message (bind with Listener()).
template <class T>
struct SendCounter {
    int count = 0;
    const T* last = nullptr;
    void On(const T& value) {
        ++count;
        last = &value;
    }
    typename Message<T>::Listener Listener() {
        return Message<T>::Listener::template Bind<&SendCounter::On>(this);
    }
};

/// Counts the sends of a message without an argument.
struct CallCounter {
    int count = 0;
    void On() { ++count; }
    Message<>::Listener Listener() { return Message<>::Listener::Bind<&CallCounter::On>(this); }
};

struct HolderWatch : SendCounter<ItemHolder> {
    explicit HolderWatch(ItemHolder& h) : holder(h) { holder.Updated.AddListener(Listener()); }
    ~HolderWatch() { holder.Updated.RemoveListener(Listener()); }
    ItemHolder& holder;
};

}  // namespace cw::test
