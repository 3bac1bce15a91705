#include "game/ai/AISettings.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "game/ai/AIBrain.h"

namespace cw {

void AISettings::Start() {
    m_Brain = GameObject().GetComponent<AIBrain>();
    AIBrain* brain = m_Brain.Get();
    if (brain) m_Movement.Initialize(*brain);
    m_Detection.Initialize(GetTransform());
    m_Animation = EntityAnimation();
    if (brain) m_Animation.Initialize(*brain);
}

void AISettings::Update() {
    m_Movement.Update(GetTransform());
    if (AIBrain* brain = m_Brain.Get()) {
        m_Detection.Update(*brain);
        m_Vitals.Update(*brain);
    }
}

void AISettings::OnAnimationDamage() {}

void AISettings::PlayAttackSounds() {
    m_AttackSounds.Play(ItemSelectionMethod::RandomlyButExcludeLast, m_AudioSource.Get(), 1);
}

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
