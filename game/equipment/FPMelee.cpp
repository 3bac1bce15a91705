/*
 * Splits a melee attack into two moments. The attempt checks the cooldown, announces whether
 * something is in reach and remembers the item in hand; the animation's events later call On_Hit
 * or On_Woosh, which carry out the effects. On_Hit reads the view ray afresh, so it may act on
 * another target than the one the attempt saw.
 */
#include "game/equipment/FPMelee.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/core/GameController.h"
#include "game/core/IDamageable.h"
#include "game/core/RaycastData.h"
#include "game/equipment/FPMeleeEventHandler.h"
#include "game/equipment/ItemWear.h"
#include "game/player/surfaces/SurfaceDatabase.h"

namespace cw {

void FPMelee::On_Draw(const SavableItemPtr& item) {
    FPWeaponBase::On_Draw(item);
    // A weapon is drawn many times but may subscribe only once, or each strike would be applied
    // several times over. Without a handler the flag stays false and the next draw tries again.
    if (m_ListensToHandler) return;
    if (FPMeleeEventHandler* handler = m_EventHandler.Get()) {
        handler->Hit.AddListener(Message<>::Listener::Bind<&FPMelee::On_Hit>(this));
        handler->Woosh.AddListener(Message<>::Listener::Bind<&FPMelee::On_Woosh>(this));
        m_ListensToHandler = true;
    }
}

bool FPMelee::TryAttackOnce(Camera*) {
    const float now = Time::Now();
    if (now < m_NextUseTime) return false;
    PlayerEventHandler* player = Player();
    const RaycastDataPtr ray = player ? player->RaycastData.Get() : nullptr;
    // The limit itself is out of reach: with the default 0.5, a hit at 0.49 counts and one at 0.5
    // does not. No ray counts as a miss, yet the swing still goes off and starts the cooldown.
    m_MeleeAttack.Send(ray && ray->HitInfo.Distance < m_MaxReach);
    m_Attack.Send();
    m_NextUseTime = now + m_TimeBetweenAttacks;
    m_SwungItem = m_CorrespondingItem;
    return true;
}

// Holding the attack just repeats single attacks, paced by the same cooldown.
bool FPMelee::TryAttackContinuously(Camera* camera) {
    return TryAttackOnce(camera);
}

void FPMelee::On_Hit() {
    PlayerEventHandler* player = Player();
    // Whatever the view ray rests on now: reach was judged when the swing began.
    const RaycastDataPtr ray = player ? player->RaycastData.Get() : nullptr;
    // With nothing under the ray the strike ends here: no sound, damage, wear or Hit message.
    if (!ray) return;
    const Vector3 point = ray->HitInfo.Point;
    if (const auto& surfaces = GameController::SurfaceDatabase()) {
        const Collider* collider = ray->HitInfo.Collider.Get();
        // Without a matching entry the table answers its default one, so every hit is heard.
        SurfaceData* surface = collider ? surfaces->GetSurfaceData(*collider, point, -1)
                                        : surfaces->GetSurfaceData(std::string());
        if (surface) {
            surface->PlaySound(ItemSelectionMethod::Randomly, m_SoundType, 1, point);
            const Quaternion facing = Quaternion::LookRotation(ray->HitInfo.Normal);
            if (m_SoundType == SoundType::Chop)
                surface->CreateChopFX(point, facing, nullptr);
            else if (m_SoundType == SoundType::Hit)
                surface->CreateHitFX(point, facing, nullptr);
        }
    }
    if (SceneObject* struck = ray->HitObject.Get()) {
        const Camera* camera = GameController::WorldCamera();
        const Vector3 direction = camera ? camera->GetTransform().Forward() : GetTransform().Forward();
        for (const auto& component : struck->Components()) {
            auto* damageable = dynamic_cast<IDamageable*>(component.get());
            if (!damageable || component->IsDestroying()) continue;
            // The amount is passed negated, so 15 damage arrives as a health change of -15. Only
            // the first damageable component that is not being destroyed receives it.
            damageable->ReceiveDamage(HealthEventData(-m_DamagePerHit, Handle<EntityEventHandler>(player),
                                                      GetTransform().Position(), direction, m_ImpactForce));
            break;
        }
    }
    if (m_SwungItem)
        WearItem(player, m_SwungItem);
    else
        WearDurability();
    // Each swing's item is used once; another hit event before the next attack falls back to
    // WearDurability.
    m_SwungItem.reset();
    m_Hit.Send();
}

void FPMelee::On_Woosh() {
    m_AttackAudio.Play(ItemSelectionMethod::Randomly, m_AudioSource.Get(), 0.6f);
    // Sent on every swing event, even with a target in reach; FPMeleeAnimator::On_Miss sorts those
    // out.
    m_Miss.Send();
}

}  // namespace cw
