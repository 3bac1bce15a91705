#pragma once
// The firearm: each shot casts rays from the view's centre, spread a little, that damage
// and push what they hit less the farther it is, leave a decal and an effect from the
// surface table, throw out a case and a tracer, and are heard by the creatures around.
// Single fire needs a press per shot; burst and automatic fire keep going while the control
// is held. Rounds come from the item's magazine, refilled from the inventory on a reload.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Routine.h"
#include "game/core/ET.h"
#include "game/core/SoundPlayer.h"
#include "game/equipment/FPWeaponBase.h"
#include "game/equipment/RayImpact.h"

namespace cw {

class AudioSource;
class FPHitscanEventHandler;
class ParticleSystem;
class SceneObject;

class FPHitscan : public FPWeaponBase {
public:
    enum class ShellSpawnMethod : int32_t { Auto = 0, OnAnimationEvent = 1 };

    /// The item property that holds the rounds loaded (a whole-number range).
    static constexpr std::string_view kMagazineProperty = "Magazine";
    /// The animation event name that ejects a case.
    static constexpr std::string_view kShellEvent = "Shell";

    ET::FireMode m_FireMode = ET::FireMode::SemiAuto;
    uint32_t m_Mask = Layers::kAll;
    float m_MaxDistance = 150;
    float m_FireDuration = 0.22f;
    int m_BurstLength = 3;
    float m_BurstDuration = 0.3f;
    float m_BurstPause = 0.35f;
    int m_RoundsPerMinute = 450;
    int m_RayCount = 1;
    /// Largest deflection of a ray about each axis (degrees), without and with aiming.
    float m_NormalSpread = 0.8f;
    float m_AimSpread = 0.95f;
    RayImpact m_RayImpact;
    Handle<AudioSource> m_AudioSource;
    SoundPlayer m_FireAudio;
    Handle<ParticleSystem> m_MuzzleFlash;
    /// Template cloned along each ray (empty: none).
    std::string m_Tracer;
    /// Tracer start relative to the weapon, in the weapon's axes.
    Vector3 m_TracerOffset{};
    /// Rigid-body template of the ejected case (empty: none).
    std::string m_ShellTemplate;
    ShellSpawnMethod m_ShellSpawnMethod = ShellSpawnMethod::Auto;
    Handle<FPHitscanEventHandler> m_AnimEventHandler;
    /// Where cases are ejected from (none: the weapon itself).
    Handle<SceneObject> m_WeaponRoot;
    Vector3 m_ShellSpawnOffset{};
    Vector3 m_ShellSpawnVelocity{3, 2, 0.3f};
    float m_ShellSpin = 0.3f;
    /// The inventory item a reload loads into the magazine (empty: reloads take nothing).
    std::string m_AmmoItem;
    /// Seconds from the start of a reload to the rounds being in.
    float m_ReloadDuration = 1.2f;

    /// Sent when a reload starts.
    Message<> m_Reload;

    void On_Draw(const SavableItemPtr& item) override;
    void On_Holster() override;
    void Update() override;

    bool TryAttackOnce(Camera* camera) override;
    bool TryAttackContinuously(Camera* camera) override;
    bool ZoomsWhileAiming() const override { return true; }

    /// One shot: sound, flash, `m_RayCount` rays, attack, wear, and the shot announced.
    void Shoot(Camera* camera);
    /// One ray with its spread, damage, effects, tracer and (automatically) a case.
    void DoHitscan(Camera* camera);
    void SpawnShell();
    void On_AnimEvent_SpawnObject(const std::string& name);

    /// Starts loading rounds from the inventory; false when there is nothing to do (not in
    /// the hands, already reloading, magazine full or none, no rounds in the inventory).
    bool TryReload();
    bool IsReloading() const { return m_Reloading; }
    /// Rounds loaded in the drawn item's magazine; -1 when it has none (it then needs none).
    int RoundsLoaded() const;

    float MinTimeBetweenShots() const { return m_MinTimeBetweenShots; }
    float NextTimeCanFire() const { return m_NextTimeCanFire; }

private:
    Routine C_DoBurst(Camera* camera);
    Routine C_Reload(SavableItemPtr item);
    /// True when the drawn item may fire one more round.
    bool HasRound() const;
    /// Takes one round from the drawn item's magazine (nothing without one).
    void UseRound();

    float m_MinTimeBetweenShots = 0;
    float m_NextTimeCanFire = 0;
    float m_BurstWait = 0;
    bool m_SetUp = false;
    bool m_Reloading = false;
};

}  // namespace cw
