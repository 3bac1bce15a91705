#pragma once
// Base of components of which a scene holds one. `Instance` finds the first active one in
// the loaded scenes on first use and caches it; a destroyed instance reads as empty and
// is looked up again. Nothing is ever created on demand.
//
// `Base` lets a singleton also be, say, a PlayerBehaviour: class X : public MonoSingleton<X, PlayerBehaviour>.

#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Handle.h"

namespace cw {

template <class T, class Base = Component>
class MonoSingleton : public Base {
public:
    /// The scene's instance of T, or null when there is none.
    static T* Instance() {
        if (!m_Instance) {
            Engine* engine = Engine::CurrentOrNull();
            m_Instance = Handle<T>(engine ? engine->FindObjectOfType<T>() : nullptr);
        }
        return m_Instance.Get();
    }

private:
    static inline Handle<T> m_Instance;
};

}  // namespace cw
