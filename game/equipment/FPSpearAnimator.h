#pragma once
// The spear's animator companion: the spear is raised ("Ready") while the player aims,
// lowered to "Idle" when the aim ends, and thrown with "Throw", which kicks the camera.

#include <string_view>

#include "engine/scene/Handle.h"
#include "game/equipment/FPAnimator.h"
#include "game/player/WeaponShake.h"

namespace cw {

class FPSpear;

class FPSpearAnimator : public FPAnimator {
public:
    static constexpr std::string_view kNoWeaponError =
        "The animator is of type Spear, but no Spear script found on this game object!";
    static constexpr std::string_view kThrowSpeed = "Throw Speed";
    static constexpr std::string_view kReady = "Ready";
    static constexpr std::string_view kThrow = "Throw";
    static constexpr std::string_view kIdle = "Idle";

    float m_ThrowSpeed = 1;
    WeaponShake m_ThrowShake;

protected:
    void OnAwake() override;
    void ApplySpeeds() override;

private:
    Handle<FPSpear> m_Spear;

    bool WeaponEnabled() const;
    void OnStart_Aim();
    void OnStop_Aim();
    void On_Attack();
};

}  // namespace cw
