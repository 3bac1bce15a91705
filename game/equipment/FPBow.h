#pragma once
// The bow: drawn while the player aims, it looses an arrow on a fresh press. A shot ends
// the aim, and the bow refuses to be aimed again until it may shoot again.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Layers.h"
#include "game/core/SoundPlayer.h"
#include "game/equipment/FPWeaponBase.h"

namespace cw {

class AudioSource;
class EntityEventHandler;
class ShaftedProjectile;

class FPBow : public FPWeaponBase {
public:
    /// Follows "[" and the bow's object name.
    static constexpr std::string_view kNoArrowTemplateError =
        "] - No arrow template is assigned to this bow.";

    /// Layers the aiming ray can hit.
    uint32_t m_Mask = Layers::kAll;
    float m_MaxDistance = 50;
    float m_MinTimeBetweenShots = 1;
    /// The template the arrow is cloned from (its root carries a ShaftedProjectile).
    std::string m_ArrowTemplate;
    /// Where the arrow appears, relative to the bow, in the camera's axes.
    Vector3 m_SpawnOffset{};
    Handle<AudioSource> m_AudioSource;
    SoundPlayer m_ReleaseAudio;
    SoundPlayer m_StretchAudio;
    /// The inventory item each shot uses up; empty: the bow needs none.
    std::string m_ArrowItem;

    void Awake() override;
    /// Aim start tryer: refuses while the bow in the hands may not shoot yet.
    bool OnTryStart_Aim();
    /// A fresh press while aiming looses an arrow (refused without one in the inventory).
    bool TryAttackOnce(Camera* camera) override;
    /// True when the inventory holds an arrow (always without an arrow item).
    bool HasArrow() const;
    /// Clones and launches an arrow towards what the view's centre aims at.
    ShaftedProjectile* SpawnArrow(Camera* camera);

    float NextTimeCanShoot() const { return m_NextTimeCanShoot; }

private:
    /// Takes one arrow off the inventory's first arrow stack: a copy of it, count 1.
    SavableItemPtr TakeOneArrow();

    float m_NextTimeCanShoot = 0;
};

/// Clones `templateName` in front of `launcher` (offset in the camera's axes), aimed at
/// the view centre's target, and launches it for `hub`. Null when the template is unknown.
ShaftedProjectile* LaunchShaft(Component& launcher, Camera& camera, const std::string& templateName,
                               const Vector3& offset, uint32_t mask, float maxDistance,
                               EntityEventHandler* hub);

}  // namespace cw
