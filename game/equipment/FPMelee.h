#pragma once
// A melee weapon: an attack goes off at most every m_TimeBetweenAttacks and tells its
// animator whether something is within reach (the "Hit" or the "Miss" swing). What the
// swing does happens later, when the animation's hit event arrives through the event
// handler: On_Hit acts on whatever the view ray hits then: the surface's sound (and for chops
// and blows its effect), damage to whatever can take it, wear, and Hit.

#include "engine/scene/Handle.h"
#include "game/core/Message.h"
#include "game/core/SoundPlayer.h"
#include "game/equipment/FPWeaponBase.h"
#include "game/player/surfaces/SurfaceData.h"

namespace cw {

class AudioSource;
class FPMeleeEventHandler;

class FPMelee : public FPWeaponBase {
public:
    Handle<FPMeleeEventHandler> m_EventHandler;
    /// An attack counts as a hit when the view ray's hit is nearer than this (metres).
    float m_MaxReach = 0.5f;
    float m_TimeBetweenAttacks = 0.85f;
    float m_DamagePerHit = 15;
    float m_ImpactForce = 15;
    /// Plays the swing sound.
    Handle<AudioSource> m_AudioSource;
    SoundPlayer m_AttackAudio;
    /// Which of the struck surface's sounds a hit plays; Chop and Hit also make its effect.
    SoundType m_SoundType = SoundType::Footstep;
    /// Sent at each attack: true when something is within reach.
    Message<bool> m_MeleeAttack;
    /// Sent on the swing event.
    Message<> m_Miss;
    /// Sent after a hit was applied.
    Message<> m_Hit;

    float MaxReach() const { return m_MaxReach; }
    float DamagePerHit() const { return m_DamagePerHit; }
    Message<bool>& MeleeAttack() { return m_MeleeAttack; }
    Message<>& Miss() { return m_Miss; }
    Message<>& Hit() { return m_Hit; }

    void On_Draw(const SavableItemPtr& item) override;
    bool TryAttackOnce(Camera* camera) override;
    bool TryAttackContinuously(Camera* camera) override;

    /// The swing struck: acts on the view ray's hit, wears the item that swung, sends Hit.
    virtual void On_Hit();
    /// The swing cut the air: sends Miss.
    virtual void On_Woosh();

private:
    bool m_ListensToHandler = false;
    float m_NextUseTime = 0;
    // The item that swung: the strike lands later, maybe after the hands changed.
    SavableItemPtr m_SwungItem;
};

}  // namespace cw
