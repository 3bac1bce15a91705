#pragma once
// What the components of one engine provide to each other, found by type. A component that
// others look up provides itself when it wakes (`Provide`); a builder that already holds a
// reference may hand it over the same way; others ask with `Find`. A record holds a handle,
// so a provided component that is destroyed reads as absent and nothing dangles; `Withdraw`
// is for one that stops serving earlier. Beside the provided components, per-engine state
// of a type (`State`) replaces what would otherwise be a process-wide static: created on
// first use, kept until the engine goes. Two engines never share either.
//
// Types are keyed without run-time type information, so a lookup compiles where the type
// is only declared (game/core finds the input manager without knowing its class).

#include <memory>
#include <unordered_map>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace cw {

class Services {
public:
    /// Makes `component` the one found as T (replacing an earlier one).
    template <class T>
    void Provide(T& component) {
        const Component& base = component;
        m_provided[Key<T>()] = {Handle<Component>(const_cast<Component*>(&base)), &component};
    }
    /// Makes `component` the one found as T unless a live one is already provided; true if it is now.
    template <class T>
    bool ProvideFirst(T& component) {
        if (Find<T>()) return Find<T>() == &component;
        Provide<T>(component);
        return true;
    }
    /// Stops `component` being found as T (nothing when another one is provided).
    template <class T>
    void Withdraw(const T& component) {
        auto it = m_provided.find(Key<T>());
        if (it != m_provided.end() && it->second.object == &component) m_provided.erase(it);
    }
    /// The live component provided as T, or null.
    template <class T>
    T* Find() const {
        auto it = m_provided.find(Key<T>());
        if (it == m_provided.end() || !it->second.handle) return nullptr;
        return static_cast<T*>(it->second.object);
    }

    /// This engine's state of type T (default-constructed on first use).
    template <class T>
    T& State() {
        std::shared_ptr<void>& slot = m_state[Key<T>()];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

private:
    using TypeKey = const void*;
    // One address per type, the same in every translation unit.
    template <class T>
    static TypeKey Key() {
        static const char key = 0;
        return &key;
    }

    struct Record {
        Handle<Component> handle;  // liveness
        void* object = nullptr;    // the component as T
    };
    std::unordered_map<TypeKey, Record> m_provided;
    std::unordered_map<TypeKey, std::shared_ptr<void>> m_state;
};

}  // namespace cw
