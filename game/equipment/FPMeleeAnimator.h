#pragma once
// The melee weapon's animator companion: a swing with something within reach triggers
// "Hit", one without triggers "Miss"; the swing and the strike shake the camera.

#include "engine/scene/Handle.h"
#include "game/equipment/FPAnimator.h"
#include "game/player/WeaponShake.h"

namespace cw {

class FPMelee;

class FPMeleeAnimator : public FPAnimator {
public:
    static constexpr std::string_view kNoWeaponError =
        "The animator is of type Melee, but no Melee script found on this game object!";
    static constexpr std::string_view kHitSpeed = "Hit Speed";
    static constexpr std::string_view kMissSpeed = "Miss Speed";
    static constexpr std::string_view kHit = "Hit";
    static constexpr std::string_view kMiss = "Miss";

    float m_HitSpeed = 1.5f;
    float m_MissSpeed = 2;
    WeaponShake m_MeleeWooshShake;
    WeaponShake m_MeleeHitShake;

protected:
    void OnAwake() override;
    void ApplySpeeds() override;

private:
    Handle<FPMelee> m_Melee;

    void On_MeleeAttack(const bool& withinReach);
    void On_Miss();
    void On_Hit();
};

}  // namespace cw
