#pragma once
// What a creature's actions need from its body, next to the brain: movement, sight, hunger,
// the animation bridge, the attack's numbers and sounds. Each frame it steps movement,
// sight and hunger, in that order.

#include <string_view>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Handle.h"
#include "game/ai/AIEntityVitals.h"
#include "game/ai/EntityAnimation.h"
#include "game/ai/EntityDetection.h"
#include "game/ai/EntityMovement.h"
#include "game/core/AIBehaviour.h"
#include "game/core/SoundPlayer.h"

namespace cw {

class AIBrain;

class AISettings : public AIBehaviour, public AnimationEventReceiver {
public:
    /// The attack animation's events: the hit moment and the sound moment.
    static constexpr std::string_view kDamageEvent = "OnAnimationDamage";
    static constexpr std::string_view kAttackSoundEvent = "PlayAttackSounds";
    /// Log lines of the hit and the sound moment.
    static constexpr std::string_view kTargetLog = "enity ";
    static constexpr std::string_view kCloseLog = "close";
    static constexpr std::string_view kAttackSoundLog = "attacksound";

    // Authored.
    EntityMovement m_Movement;
    EntityDetection m_Detection;
    AIEntityVitals m_Vitals;
    float m_HitDamage = 25;
    float m_MaxAttackDistance = 2;
    Handle<cw::AudioSource> m_AudioSource;
    SoundPlayer m_AttackSounds;

    /// Finds the brain and initialises movement, sight and the animation bridge.
    void Start() override;
    void Update() override;

    EntityMovement& Movement() { return m_Movement; }
    EntityDetection& Detection() { return m_Detection; }
    AIEntityVitals& Vitals() { return m_Vitals; }
    EntityAnimation& Animation() { return m_Animation; }
    cw::AudioSource* AudioSource() const { return m_AudioSource.Get(); }
    AIBrain* Brain() const;

    /// The attack's hit moment: the chased target loses m_HitDamage when it is closer than
    /// m_MaxAttackDistance and less than 60 degrees off the creature's forward.
    void OnAnimationDamage();
    /// The attack's sound moment: the attack sounds on the creature's source.
    void PlayAttackSounds();
    bool OnAnimationEvent(std::string_view name, const AnimationEventArgs& args) override;

private:
    EntityAnimation m_Animation;
    Handle<AIBrain> m_Brain;
};

}  // namespace cw
