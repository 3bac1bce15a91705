#pragma once
// An arrow's hook into the creature-AI package: a random blow to the package creature the
// arrow struck.

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace cw {

class Camera;
class Collider;

class attackinng_damage : public Component {
public:
    static constexpr std::string_view kAttackLog = "attack target";
    static constexpr int kRagdollForce = 400;

    Handle<Camera> PlayerCamera;
    float AttackDistance = 4;
    int DamageAmountMin = 5;
    int DamageAmountMax = 10;

    /// A random blow (DamageAmountMin..DamageAmountMax) to the package creature on the
    /// collider the arrow hit; false when it carries none. The creature is the arrow's, not
    /// whatever lies under the view's centre.
    bool AttackTarget(Collider& struck);
};

}  // namespace cw
