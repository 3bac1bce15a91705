#pragma once
// Sending a widget event to the handler components of an object, and bubbling it up the
// hierarchy to the first object that handles it. Handlers are looked up when the event is
// sent; each one is called only if it is still alive, enabled and active, so a handler may
// destroy or deactivate objects (its own included) while the event is delivered. An
// exception thrown by a handler is logged and goes no further.

#include <exception>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace cw {

namespace ExecuteEvents {

/// True when `obj` has an active, enabled component implementing H.
template <class H>
bool HasHandler(const SceneObject& obj) {
    if (!obj.ActiveInHierarchy()) return false;
    for (const auto& c : obj.Components())
        if (!c->IsDestroying() && c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

/// Calls `fn(H&)` on every active, enabled H on `target`; true when at least one was called.
template <class H, class Fn>
bool Execute(SceneObject* target, Fn&& fn) {
    if (!target || !target->ActiveInHierarchy()) return false;
    // Collected first: a handler may add or remove components while we call.
    std::vector<Handle<Component>> handlers;
    for (const auto& c : target->Components())
        if (dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
    bool called = false;
    for (const auto& h : handlers) {
        Component* c = h.Get();
        if (!c || c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
        called = true;
        // A faulty handler must not take the event system (and the frame) down with it.
        try {
            fn(*dynamic_cast<H*>(c));
        } catch (const std::exception& e) {
            Log::Error(std::string("Widget event handler failed: ") + e.what(), target->Name());
        } catch (...) {
            Log::Error("Widget event handler failed.", target->Name());
        }
    }
    return called;
}

/// The first object from `start` upwards that handles H, or null.
template <class H>
SceneObject* GetEventHandler(SceneObject* start) {
    for (SceneObject* o = start; o;
         o = o->GetTransform().Parent() ? &o->GetTransform().Parent()->GameObject() : nullptr)
        if (HasHandler<H>(*o)) return o;
    return nullptr;
}

/// Sends to the first object from `start` upwards that handles H; returns it (or null).
template <class H, class Fn>
SceneObject* ExecuteHierarchy(SceneObject* start, Fn&& fn) {
    SceneObject* handler = GetEventHandler<H>(start);
    if (handler) Execute<H>(handler, fn);
    return handler;
}

}  // namespace ExecuteEvents
}  // namespace cw
