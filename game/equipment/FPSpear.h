#pragma once
// The throwing spear: while the player aims, a press throws it after a short delay (the
// arm's swing). The aim stays up; the next throw needs a fresh press once the throw
// interval has passed. The item thrown is the one worn, even if the hands changed since.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Routine.h"
#include "game/core/SoundPlayer.h"
#include "game/equipment/FPWeaponBase.h"

namespace cw {

class AudioSource;

class FPSpear : public FPWeaponBase {
public:
    static constexpr std::string_view kNoSpearTemplateError = "The spear template is not assigned.";

    uint32_t m_Mask = Layers::kAll;
    float m_MaxDistance = 50;
    float m_MinTimeBetweenThrows = 1.5f;
    /// The template the thrown spear is cloned from (its root carries a ShaftedProjectile).
    std::string m_SpearTemplate;
    Vector3 m_SpawnOffset{};
    /// From the throw to the spear leaving the hand (seconds).
    float m_SpawnDelay = 0.3f;
    Handle<AudioSource> m_AudioSource;
    SoundPlayer m_ThrowAudio;

    void On_Draw(const SavableItemPtr& item) override;
    /// Aim start tryer: a spear in the hands agrees only once it may throw again.
    bool OnTryStart_Aim();
    bool TryAttackOnce(Camera* camera) override;

    bool CanThrow() const;
    float NextTimeCanThrow() const { return m_NextTimeCanThrow; }

private:
    Routine C_ThrowWithDelay(Camera* camera, float delay, SavableItemPtr item);

    float m_NextTimeCanThrow = 0;
    bool m_ListensToAim = false;
};

}  // namespace cw
