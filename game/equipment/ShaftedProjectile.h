#pragma once
// A flying shaft (arrow or spear). Launched along its forward direction, it is moved by
// the physics engine; every physics step it looks ahead along its flight for what it is
// about to strike. Fast enough into a known surface it sticks there, damages what it hit
// and quivers; otherwise it bounces off and falls. Either way it stays in the world, where
// the player can pick it up again.

#include <cstdint>
#include <string_view>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Routine.h"
#include "game/core/SoundPlayer.h"
#include "game/player/surfaces/SurfaceData.h"

namespace cw {

class AudioSource;
class Collider;
class EntityEventHandler;
class Rigidbody;
class SceneObject;
class attackinng_damage;
struct RaycastHit;

class ShaftedProjectile : public Component {
public:
    static constexpr std::string_view kAlreadyLaunchedWarning = "Already launched this projectile!";
    static constexpr std::string_view kEnemyArrowLog = "starting enemy arrow";

    /// The visible model; hung on the pivot once the shaft sticks.
    Handle<SceneObject> m_Model;
    /// What the stuck shaft quivers on.
    Handle<SceneObject> m_Pivot;
    uint32_t m_Mask = Layers::kAll;
    /// Layers of the creature-AI package's creatures (the second probe).
    uint32_t m_Maskenenemy = 0;
    /// Look-ahead length per physics step; the step's travel is added when it is longer.
    float m_MaxDistance = 2;
    float m_LaunchSpeed = 50;
    float m_MaxDamage = 100;
    /// Damage factor over the speed lost since launch (0: none lost).
    AnimationCurve m_DamageCurve = DefaultDamageCurve();
    float m_PenetrationThreeshold = 20;
    float m_PenetrationOffset = 0.2f;
    /// Largest tilt of a stuck shaft about x and y (degrees).
    Vector2 m_RandomRotation{};
    float m_TwangDuration = 1;
    float m_TwangRange = 18;
    Handle<AudioSource> m_AudioSource;
    SoundPlayer m_HitAudio;
    SoundType m_PenetrationType = SoundType::ArrowPenetration;
    Handle<attackinng_damage> damgearrow;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    /// Sends the projectile off along its forward direction; a second launch is refused.
    void Launch(EntityEventHandler* launcher);

    bool Launched() const { return m_Launched; }
    /// True once it has struck something (stuck or bounced).
    bool Done() const { return m_Done; }
    /// True when it stuck in what it hit.
    bool Stuck() const { return m_Stuck; }
    EntityEventHandler* EntityThatLaunched() const;

    /// Full at 0, half at 0.8, none at 1.
    static AnimationCurve DefaultDamageCurve();

    /// The damage of a hit at `speed`.
    float DamageAtSpeed(float speed) const;

private:
    void Penetrate(const RaycastHit& hit, SurfaceData& surface, float speed);
    Routine C_DoTwang();

    Handle<EntityEventHandler> m_EntityThatLaunched;
    Handle<Collider> m_Collider;
    Handle<Rigidbody> m_Rigidbody;
    bool m_Done = false;
    bool m_Launched = false;
    bool m_Stuck = false;
};

}  // namespace cw
