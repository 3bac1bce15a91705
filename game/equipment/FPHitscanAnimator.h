#pragma once
// The firearm's animator companion: aiming brings the gun up to "Hold Pose" and back to
// "Idle"; every shot plays "Fire", one of its recoil variants ("Fire Type"), and kicks
// the camera; a reload plays "Reload".

#include <string_view>

#include "engine/scene/Handle.h"
#include "game/equipment/FPAnimator.h"
#include "game/player/WeaponShake.h"

namespace cw {

class FPHitscan;

class FPHitscanAnimator : public FPAnimator {
public:
    static constexpr std::string_view kNoWeaponError =
        "The animator is of type Hitscan, but no Hitscan script found on this game object!";
    static constexpr std::string_view kFireSpeed = "Fire Speed";
    static constexpr std::string_view kHoldPose = "Hold Pose";
    static constexpr std::string_view kIdle = "Idle";
    static constexpr std::string_view kFire = "Fire";
    static constexpr std::string_view kFireType = "Fire Type";
    static constexpr std::string_view kReload = "Reload";

    float m_FireSpeed = 1;
    int m_FireTypesCount = 1;
    WeaponShake m_FireShake;

protected:
    void OnAwake() override;
    void ApplySpeeds() override;

private:
    Handle<FPHitscan> m_Hitscan;

    bool WeaponEnabled() const;
    void OnStart_Aim();
    void OnStop_Aim();
    void On_Attack();
    void On_Reload();
};

}  // namespace cw
