#include "game/player/vitals/EntityVitals.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Time.h"
#include "game/core/PlayerEventHandler.h"

namespace cw {

void EntityVitals::Awake() {
    EntityEventHandler* hub = Entity();
    if (!hub) return;
    BecomeHealthTryer(*hub);
    hub->Land.AddListener(Message<float>::Listener::Bind<&EntityVitals::On_Landed>(this));
    hub->Health.AddChangeListener(Value<float>::Listener::Bind<&EntityVitals::OnChanged_Health>(this));
    m_ListeningTo = Handle<EntityEventHandler>(hub);
    // Both live on the same object as long as this does.
    if (PlayerEventHandler* player = GameObject().GetComponent<PlayerEventHandler>()) {
        player->Jump.AddStartListener(Activity::Listener::Bind<&EntityVitals::OnStart_Jump>(this));
        player->Jump.AddStopListener(Activity::Listener::Bind<&EntityVitals::OnStop_Jump>(this));
    }
}

void EntityVitals::OnStart_Jump() {
    m_JumpStartHeight = GetTransform().Position().y;
    m_JumpEndTime = -1;
}

void EntityVitals::OnStop_Jump() {
    m_JumpEndTime = Time::Now();
}

void EntityVitals::OnDestroy() {
    if (EntityEventHandler* hub = m_ListeningTo.Get()) {
        hub->Land.RemoveListener(Message<float>::Listener::Bind<&EntityVitals::On_Landed>(this));
        hub->Health.RemoveChangeListener(Value<float>::Listener::Bind<&EntityVitals::OnChanged_Health>(this));
    }
    m_ListeningTo.Reset();
    GenericVitals::OnDestroy();
}

void EntityVitals::On_Landed(const float& landSpeed) {
    EntityEventHandler* hub = Entity();
    if (!hub || landSpeed < m_MinFallSpeed) return;
    const bool endsJump = m_JumpEndTime >= 0 && m_JumpEndTime == Time::Now();
    m_JumpEndTime = -1;
    // A few centimetres' give for the ground under the feet.
    if (endsJump && GetTransform().Position().y >= m_JumpStartHeight - 0.1f) return;
    hub->ChangeHealth.Try(HealthEventData(-100 * landSpeed / m_MaxFallSpeed));
    if (!m_FallDamageAudio.m_Sounds.empty() && m_AudioSource)
        m_FallDamageAudio.Play(ItemSelectionMethod::Randomly, m_AudioSource.Get(), 1);
}

void EntityVitals::OnChanged_Health() {
    EntityEventHandler* hub = Entity();
    if (!hub) return;
    const float delta = hub->Health.Get() - hub->Health.GetLastValue();
    if (delta >= 0) return;
    if (Animator* animator = m_Animator.Get()) {
        animator->SetFloat("Get Hit Amount", std::fabs(delta / m_GetHitMax));
        animator->SetTrigger("Get Hit");
    }
    const float now = Time::Now();
    if (now > m_NextTimeCanScream) {
        m_HurtAudio.Play(ItemSelectionMethod::RandomlyButExcludeLast, m_AudioSource.Get(), 1);
        m_NextTimeCanScream = now + m_TimeBetweenScreams;
    }
}

}  // namespace cw
