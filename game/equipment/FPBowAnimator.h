#pragma once
// The bow's animator companion: the bow is drawn ("Aim") while the player aims and
// looses with "Release" on a shot, which also kicks the camera.

#include <string_view>

#include "engine/scene/Handle.h"
#include "game/equipment/FPAnimator.h"
#include "game/player/WeaponShake.h"

namespace cw {

class FPBow;

class FPBowAnimator : public FPAnimator {
public:
    static constexpr std::string_view kNoWeaponError =
        "The animator is of type Bow, but no Bow script found on this game object!";
    static constexpr std::string_view kReleaseSpeed = "Release Speed";
    static constexpr std::string_view kAim = "Aim";
    static constexpr std::string_view kRelease = "Release";

    float m_ReleaseSpeed = 1;
    WeaponShake m_ReleaseShake;

protected:
    void OnAwake() override;
    void ApplySpeeds() override;

private:
    Handle<FPBow> m_Bow;

    bool WeaponEnabled() const;
    void OnStart_Aim();
    void OnStop_Aim();
    void On_Attack();
};

}  // namespace cw
