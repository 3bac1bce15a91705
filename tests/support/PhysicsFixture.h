#pragma once
// An engine with a physics world and helpers that build simple collider scenes.

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"

namespace cw::test {

/// Records the trigger calls a scene object receives.
class TriggerLog : public Component {
public:
    void OnTriggerEnter(Collider& other) override { events.push_back("enter " + other.Name()); }
    void OnTriggerStay(Collider& other) override { ++stays; }
    void OnTriggerExit(Collider& other) override { events.push_back("exit " + other.Name()); }
    std::vector<std::string> events;
    int stays = 0;
};

class PhysicsFixture : public EngineFixture {
protected:
    PhysicsFixture() { world = &engine->AddSystem<PhysicsWorld>(); }

    /// A static box with its centre at `pos`.
    BoxCollider& Box(const char* name, const Vector3& pos, const Vector3& size = {1, 1, 1}, int layer = 0) {
        SceneObject& o = Make(name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(pos);
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }
    /// A large static floor whose top is at height `top`.
    BoxCollider& Floor(float top = 0, const char* name = "Floor") {
        return Box(name, {0, top - 0.5f, 0}, {200, 1, 200});
    }
    /// A dynamic box with a rigid body.
    Rigidbody& Crate(const char* name, const Vector3& pos, float mass = 1) {
        BoxCollider& box = Box(name, pos);
        auto& rb = box.GameObject().AddComponent<Rigidbody>();
        rb.SetMass(mass);
        return rb;
    }
    /// Physics steps (frames of exactly one step each).
    void Steps(int n) { Frames(n, 0.02f); }

    PhysicsWorld* world = nullptr;
};

}  // namespace cw::test
