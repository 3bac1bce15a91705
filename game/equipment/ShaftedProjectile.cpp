/*
 * Flies a shaft as a physics body but finds its one hit with a ray instead of a contact. Launch
 * sets the velocity, Update turns the shaft along it and FixedUpdate casts ahead until something
 * is struck. Speed and surface then decide between a plain hit sound and Penetrate, which fixes
 * the shaft to what it struck, passes on damage or a push and starts the quiver. m_Done ends both
 * updates after that hit; m_Stuck is set only by Penetrate.
 */
#include "game/equipment/ShaftedProjectile.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/combat/HitBox.h"
#include "game/combat/attackinng_damage.h"
#include "game/core/EntityEventHandler.h"
#include "game/core/GameController.h"
#include "game/core/IDamageable.h"
#include "game/player/surfaces/SurfaceDatabase.h"

namespace cw {

namespace {
constexpr float kHitBoxIgnoreRadius = 1.5f;
}

AnimationCurve ShaftedProjectile::DefaultDamageCurve() {
    AnimationCurve curve;
    curve.AddKey(0, 1);
    curve.AddKey(0.8f, 0.5f);
    curve.AddKey(1, 0);
    return curve;
}

void ShaftedProjectile::Awake() {
    m_Collider = GameObject().GetComponent<Collider>();
    m_Rigidbody = GameObject().GetComponent<Rigidbody>();
    // In flight the shaft must block nothing, yet stay a physics body so that it falls:
    // a disabled collider would take the body out of the world, a trigger volume does not.
    if (Collider* collider = m_Collider.Get()) collider->SetTrigger(true);
}

EntityEventHandler* ShaftedProjectile::EntityThatLaunched() const {
    return m_EntityThatLaunched.Get();
}

void ShaftedProjectile::Launch(EntityEventHandler* launcher) {
    if (m_Launched) {
        Log::Warning(kAlreadyLaunchedWarning, GameObject().Name());
        return;
    }
    m_EntityThatLaunched = launcher;
    if (Rigidbody* body = m_Rigidbody.Get()) body->SetVelocity(GetTransform().Forward() * m_LaunchSpeed);
    m_Launched = true;
}

float ShaftedProjectile::DamageAtSpeed(float speed) const {
    // The curve is read at the share of launch speed lost. Launched at 50 and striking at 10, the
    // shaft has lost 0.8, for which the default curve gives 0.5, so 50 of the default 100 damage.
    // A shaft faster than at launch counts as having lost nothing, and so does one with no
    // positive launch speed.
    const float lost = m_LaunchSpeed > 0 ? std::clamp(1 - speed / m_LaunchSpeed, 0.0f, 1.0f) : 0.0f;
    return m_DamageCurve.Evaluate(lost) * m_MaxDamage;
}

void ShaftedProjectile::Update() {
    if (m_Done || !m_Launched) return;
    const Rigidbody* body = m_Rigidbody.Get();
    const Vector3 velocity = body ? body->Velocity() : Vector3{};
    const float speed = velocity.Magnitude();
    // Nose first along its curve.
    if (speed > 0.001f) GetTransform().SetRotation(Quaternion::LookRotation(velocity / speed));
}

void ShaftedProjectile::FixedUpdate() {
    if (m_Done || !m_Launched) return;
    Rigidbody* body = m_Rigidbody.Get();
    const Vector3 velocity = body ? body->Velocity() : Vector3{};
    const float speed = velocity.Magnitude();
    Transform& self = GetTransform();
    // The ray goes along the flight; the shaft itself is turned to it once a frame (Update)
    // and on a hit. Turning it here would move a transform between the shafts' rays, and
    // every ray after a move makes the physics world re-read all of its colliders.
    const Vector3 flight = speed > 0.001f ? velocity / speed : self.Forward();
    // Look at least one step's travel ahead: a fast shaft must not skip a thin plank.
    const float reach = std::max(m_MaxDistance, speed * Time::FixedDelta() * 1.5f);
    // At a speed of 50 and a step of 0.02 s the travel part of the reach is 1.5, so the default
    // m_MaxDistance of 2 wins; at 100 it is 3 and takes over.
    RaycastHit hit;
    // Triggers are skipped, and with them the other shafts in flight, whose colliders Awake turned
    // into triggers.
    if (!Physics::Raycast(self.Position(), flight, hit, reach, m_Mask, TriggerRule::Ignore)) return;
    Collider* struck = hit.GetCollider();
    if (!struck || struck == m_Collider.Get()) return;
    // Penetrate takes the flight direction from the transform, which Update may have last turned
    // for an older velocity.
    self.SetRotation(Quaternion::LookRotation(flight));

    const auto& surfaces = GameController::SurfaceDatabase();
    SurfaceData* surface = surfaces ? surfaces->GetSurfaceData(hit) : nullptr;
    // Both conditions must hold to stick: a known surface and enough speed. At the default
    // threshold, exactly 20 still penetrates.
    if (!surface || speed < m_PenetrationThreeshold)
        m_HitAudio.Play(ItemSelectionMethod::Randomly, m_AudioSource.Get(), 1);
    else
        Penetrate(hit, *surface, speed);

    if (Collider* collider = m_Collider.Get()) {
        collider->SetEnabled(true);
        collider->SetTrigger(true);
    }
    m_Done = true;
}

void ShaftedProjectile::Penetrate(const RaycastHit& hit, SurfaceData& surface, float speed) {
    Collider& struck = *hit.GetCollider();
    Transform& self = GetTransform();
    const Vector3 forward = self.Forward();
    surface.PlaySound(ItemSelectionMethod::RandomlyButExcludeLast, m_PenetrationType, 1, m_AudioSource.Get());

    Rigidbody* body = m_Rigidbody.Get();
    const float mass = body ? body->Mass() : 1.0f;
    // As a kinematic body the shaft no longer falls. Its velocity is gone from here on, so damage
    // and push use the impact speed passed in.
    if (body) {
        body->SetVelocity({});
        body->SetIsKinematic(true);
    }
    // As a child of what it struck, the shaft moves along with it. It is then sunk past the hit
    // point by the penetration offset, 0.2 by default.
    self.SetParent(&struck.GetTransform(), true);
    self.SetPosition(hit.point + forward * m_PenetrationOffset);
    if (SceneObject* pivot = m_Pivot.Get()) {
        // Moving the pivot back by the same offset puts it where the shaft entered, provided it
        // hangs directly under an unscaled shaft. The model joins it after this move, so the move
        // does not drag the model along.
        pivot->GetTransform().SetLocalPosition(Vector3::Back() * m_PenetrationOffset);
        if (SceneObject* model = m_Model.Get()) model->GetTransform().SetParent(&pivot->GetTransform(), true);
    }

    IDamageable* receiver = struck.GameObject().GetComponent<IDamageable>();
    RaycastHit enemy;
    // A second probe for creatures on their own layers; a mask of 0 turns it off. It starts where
    // the first ray began and goes past the hit point by the penetration offset: a hit at 1.5
    // gives a ray of 1.7 by default.
    if (m_Maskenenemy != 0 &&
        Physics::Raycast(hit.point - forward * hit.distance, forward, enemy,
                         hit.distance + m_PenetrationOffset, m_Maskenenemy, TriggerRule::Ignore)) {
        Log::Info(kEnemyArrowLog, GameObject().Name());
        // The creature struck, not whatever lies under the view's centre.
        if (attackinng_damage* package = damgearrow.Get(); package && enemy.GetCollider())
            package->AttackTarget(*enemy.GetCollider());
    }
    if (receiver) {
        // Damage is passed as a negative health change, with the momentum in the same data. A
        // receiver gets no force from here; the push below is for bodies that take no damage, and
        // never for the shaft's own.
        HealthEventData data(-DamageAtSpeed(speed), m_EntityThatLaunched, hit.point, forward, speed * mass);
        data.AffectedCollider = &struck;
        receiver->ReceiveDamage(data);
    } else if (Rigidbody* other = struck.AttachedRigidbody(); other && other != body) {
        other->AddForceAtPosition(forward * speed * mass, self.Position(), ForceMode::Impulse);
    }

    StartRoutine(C_DoTwang());

    Collider* own = m_Collider.Get();
    // A creature may have several hit boxes close together, so after striking one the shaft also
    // ignores those around it, not just the one it sits in.
    if (own && struck.GameObject().GetComponent<HitBox>()) {
        for (Collider* near :
             Physics::OverlapSphere(self.Position(), kHitBoxIgnoreRadius, m_Mask, TriggerRule::Ignore))
            if (near && near->GameObject().GetComponent<HitBox>()) Physics::IgnoreCollision(*near, *own);
    }
    if (own) Physics::IgnoreCollision(*own, struck);
    m_Stuck = true;
}

Routine ShaftedProjectile::C_DoTwang() {
    const float stopTime = Time::Now() + m_TwangDuration;
    float range = m_TwangRange;
    float velocity = 0;
    // The resting tilt is drawn once and kept, while the jitter is drawn anew each frame around
    // it.
    const Quaternion base = Quaternion::Euler(Random::Range(-m_RandomRotation.x, m_RandomRotation.x),
                                              Random::Range(-m_RandomRotation.y, m_RandomRotation.y), 0);
    while (Time::Now() < stopTime) {
        if (SceneObject* pivot = m_Pivot.Get())
            pivot->GetTransform().SetLocalRotation(
                base * Quaternion::Euler(Random::Range(-range, range), Random::Range(-range, range), 0));
        // The time left serves as the smoothing time, so the jitter dies down faster towards the
        // end. The loop condition has just checked that it is above 0.
        range = Mathf::SmoothDamp(range, 0, velocity, stopTime - Time::Now(), Time::Delta());
        co_await NextFrame{};
    }
}

}  // namespace cw
