/*
 * Wires a creature's body parts to its brain and carries out what its attack animation asks for.
 * Start comes first, since it finds the brain that Update hands to sight and hunger. The hit
 * arrives as an animation event: the target is taken from detection's LastChasedTarget, tested for
 * distance and angle at that moment, and loses health through its own hub, after which its surface
 * supplies the hit sound.
 */
#include "game/ai/AISettings.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/terrain/Terrain.h"
#include "game/ai/AIBrain.h"
#include "game/core/EntityEventHandler.h"
#include "game/core/GameController.h"
#include "game/player/surfaces/SurfaceDatabase.h"

namespace cw {

void AISettings::Start() {
    m_Brain = GameObject().GetComponent<AIBrain>();
    AIBrain* brain = m_Brain.Get();
    if (brain) m_Movement.Initialize(*brain);
    m_Detection.Initialize(GetTransform());
    // Starting from an empty bridge drops what an earlier Start stored, so without a brain no old
    // controller is kept.
    m_Animation = EntityAnimation();
    if (brain) m_Animation.Initialize(*brain);
}

void AISettings::Update() {
    // Movement steps even without a brain; sight and hunger need one and are skipped.
    m_Movement.Update(GetTransform());
    if (AIBrain* brain = m_Brain.Get()) {
        m_Detection.Update(*brain);
        m_Vitals.Update(*brain);
    }
}

namespace {

// The surface of `collider` at `point`: a terrain's layer there, else the texture of the
// object's renderer, else the table's default.
SurfaceData* SurfaceAt(const SurfaceDatabase& surfaces, const Collider& collider, const Vector3& point) {
    const SceneObject& object = collider.GameObject();
    if (const Terrain* terrain = object.GetComponent<Terrain>())
        return surfaces.GetTerrainSurfaceData(point, terrain->Data(), terrain->GetTransform().Position());
    if (const MeshRenderer* renderer = object.GetComponent<MeshRenderer>())
        if (const auto material = renderer->SharedMaterial())
            return surfaces.GetSurfaceData(material->MainTexture());
    return surfaces.GetSurfaceData(std::string());
}

}  // namespace

void AISettings::OnAnimationDamage() {
    SceneObject* chased = m_Detection.LastChasedTarget.Get();
    // The hub may sit on an ancestor of the chased object, while the collider further down is
    // looked for on the object itself.
    EntityEventHandler* target = chased ? chased->GetComponentInParent<EntityEventHandler>() : nullptr;
    Log::Info(std::string(kTargetLog) + (chased ? chased->Name() : std::string("null")));
    if (!chased) return;
    const Transform& self = GetTransform();
    const Vector3 targetPosition = chased->GetTransform().Position();
    const float distance = Vector3::Distance(targetPosition, self.Position());
    const float angle = Vector3::Angle(targetPosition - self.Position(), self.Forward());
    Log::Info(kCloseLog);
    // Both limits are strict and the angle counts to either side: with a reach of 2, a target 1.8
    // away and 45 degrees off is hit, one at exactly 2 is not. Positions are read now, not when
    // the swing began.
    if (!(angle < 60 && distance < m_MaxAttackDistance && target)) return;
    // Health changes by a signed amount, so the damage goes in negated: 25 becomes -25.
    target->ChangeHealth.Try(HealthEventData(-m_HitDamage, Handle<EntityEventHandler>(AI()),
                                             self.Position() + Vector3::Up() + self.Forward() * 0.5f,
                                             targetPosition - self.Position(), 0));
    const Collider* collider = chased->GetComponent<Collider>();
    const auto& surfaces = GameController::SurfaceDatabase();
    if (!collider || !surfaces) return;
    if (SurfaceData* surface = SurfaceAt(*surfaces, *collider, targetPosition + Vector3::Up()))
        surface->m_HitSounds.PlayAtPosition(ItemSelectionMethod::RandomlyButExcludeLast,
                                            targetPosition + Vector3::Up() * 1.5f, 1);
}

void AISettings::PlayAttackSounds() {
    Log::Info(kAttackSoundLog);
    m_AttackSounds.Play(ItemSelectionMethod::RandomlyButExcludeLast, m_AudioSource.Get(), 1);
}

// Names must match exactly; any other event returns false and changes nothing here.
bool AISettings::OnAnimationEvent(std::string_view name, const AnimationEventArgs&) {
    if (name == kDamageEvent) {
        OnAnimationDamage();
        return true;
    }
    if (name == kAttackSoundEvent) {
        PlayAttackSounds();
        return true;
    }
    return false;
}

AIBrain* AISettings::Brain() const {
    return m_Brain.Get();
}

}  // namespace cw
