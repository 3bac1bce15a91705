#pragma once
// The player's blows on the creature-AI package's creatures: while the pointer is held, at
// most one hit per AttackTime, on the creature that a ray finds within AttackDistance (from
// the view's centre in first person, from the body along its forward in third person).

#include <cstdint>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace cw {

class Camera;
class SceneObject;

class DamageAISystem : public Component {
public:
    enum class PlayerType : int32_t { FirstPerson = 0, _3rdPerson = 1 };
    static constexpr std::string_view kAttackLog = "attack ";
    static constexpr int kRagdollForce = 400;

    float AttackDistance = 4;
    float AttackTime = 1;
    int DamageAmountMin = 5;
    int DamageAmountMax = 10;
    PlayerType m_PlayerType = PlayerType::FirstPerson;
    Handle<SceneObject> PlayerObject;
    Handle<Camera> PlayerCamera;

    // Run-time.
    Ray ray;
    RaycastHit hit;
    float m_Timer = 0;
    Color LineColor = Color::Green();

    void Update() override;

    /// Whether the attack input is held (the primary pointer: mouse button 0 or a touch).
    static bool PointerHeld();

private:
    /// Deals a random blow to the package creature on `target`; false when it has none.
    bool TryHit(SceneObject& target, bool showText);
};

}  // namespace cw
