#pragma once
// Base of components of which a scene holds one. `Instance` finds the first active one in
// the loaded scenes on first use and keeps it in the engine's Services (so each engine has
// its own, and nothing outlives the engine); a destroyed instance reads as empty and is
// looked up again. Nothing is ever created on demand.
//
// `Base` lets a singleton also be, say, a PlayerBehaviour: class X : public MonoSingleton<X,
// PlayerBehaviour>.

#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Services.h"

namespace cw {

template <class T, class Base = Component>
class MonoSingleton : public Base {
public:
    /// The scene's instance of T, or null when there is none.
    static T* Instance() {
        Engine* engine = Engine::CurrentOrNull();
        if (!engine) return nullptr;
        Services& services = engine->GetServices();
        if (T* provided = services.template Find<T>()) return provided;
        T* found = engine->template FindObjectOfType<T>();
        if (found) services.template Provide<T>(*found);
        return found;
    }
};

}  // namespace cw
