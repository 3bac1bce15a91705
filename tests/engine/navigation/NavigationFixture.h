#pragma once
// A physics engine with a navigation system, a flat terrain, obstacle walls and agents.

#include <vector>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/terrain/Terrain.h"
#include "tests/support/PhysicsFixture.h"

namespace cw::test {

class NavigationTest : public PhysicsFixture {
protected:
    NavigationTest() { nav = &engine->AddSystem<NavigationSystem>(); }

    // A flat 40 x 40 m terrain with its corner at (-20, 0, -20), ground at y = 1.
    Terrain& Ground() {
        SceneObject& o = Make("Terrain");
        o.GetTransform().SetPosition({-20, 0, -20});
        auto& t = o.AddComponent<Terrain>();
        t.Data().SetHeightmapResolution(17);
        t.Data().SetSize({40, 10, 40});
        t.Data().SetHeights(std::vector<float>(17 * 17, 0.1f));
        return t;
    }
    // A static obstacle box standing on the ground.
    BoxCollider& Wall(const Vector3& center, const Vector3& size) {
        BoxCollider& b = Box("Wall", center, size);
        b.SetNavigationObstacle(true);
        return b;
    }
    NavMeshAgent& Agent(const Vector3& at) {
        SceneObject& o = Make("Agent");
        o.GetTransform().SetPosition(at);
        return o.AddComponent<NavMeshAgent>();
    }
    // Runs frames until the agent is within its stopping distance or the time is up.
    bool WalkUntilArrived(NavMeshAgent& a, float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            Frames(1);
            if (!a.PathPending() && a.RemainingDistance() <= a.StoppingDistance()) return true;
        }
        return false;
    }

    NavigationSystem* nav = nullptr;
};

}  // namespace cw::test
