/*
 * Turns landings and health losses reported by the entity's hub into damage, animation and sound.
 * Awake subscribes to the hub and, on a player, to the jump activity, whose start and stop record
 * the heights On_Landed needs to discount the jump itself. Fall damage goes through the hub's
 * ChangeHealth attempt, and a resulting loss comes back through OnChanged_Health.
 */
#include "game/player/vitals/EntityVitals.h"

#include <algorithm>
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
    // Remembered so that OnDestroy unsubscribes from the very hub subscribed to here.
    m_ListeningTo = Handle<EntityEventHandler>(hub);
    // Both live on the same object as long as this does.
    if (PlayerEventHandler* player = GameObject().GetComponent<PlayerEventHandler>()) {
        player->Jump.AddStartListener(Activity::Listener::Bind<&EntityVitals::OnStart_Jump>(this));
        player->Jump.AddStopListener(Activity::Listener::Bind<&EntityVitals::OnStop_Jump>(this));
    }
}

void EntityVitals::OnStart_Jump() {
    m_JumpStartHeight = m_JumpApex = GetTransform().Position().y;
    m_Jumping = true;
    m_JumpEndTime = -1;
}

void EntityVitals::OnStop_Jump() {
    // Has to run before the flag is cleared, because TrackJumpApex does nothing outside a jump.
    TrackJumpApex();
    m_Jumping = false;
    m_JumpEndTime = Time::Now();
}

void EntityVitals::TrackJumpApex() {
    if (m_Jumping) m_JumpApex = std::max(m_JumpApex, GetTransform().Position().y);
}

void EntityVitals::OnDestroy() {
    if (EntityEventHandler* hub = m_ListeningTo.Get()) {
        hub->Land.RemoveListener(Message<float>::Listener::Bind<&EntityVitals::On_Landed>(this));
        hub->Health.RemoveChangeListener(Value<float>::Listener::Bind<&EntityVitals::OnChanged_Health>(this));
    }
    m_ListeningTo.Reset();
    // The base class gives up the ChangeHealth tryer and its own health listener.
    GenericVitals::OnDestroy();
}

void EntityVitals::On_Landed(const float& landSpeed) {
    EntityEventHandler* hub = Entity();
    if (!hub) return;
    float speed = landSpeed;
    // Exact equality works because both values are the game time of one frame. The reset below
    // lets a jump's end count for one landing only.
    const bool endsJump = m_JumpEndTime >= 0 && m_JumpEndTime == Time::Now();
    m_JumpEndTime = -1;
    if (endsJump) {
        // Falling from the apex, the speed grows with the root of the height: the part of it
        // that the drop below the take-off adds is speed × √(drop / whole fall). A few
        // centimetres' give for the ground under the feet.
        const float land = GetTransform().Position().y;
        const float drop = m_JumpStartHeight - land;
        const float fall = std::max(m_JumpApex, m_JumpStartHeight) - land;
        if (drop <= 0.1f || fall <= 0) return;
        // Take-off at 10, apex 11 and landing at 8 give a drop of 2 in a fall of 3, so a landing
        // at 10 m/s counts as about 8.2.
        speed = landSpeed * std::sqrt(drop / fall);
    }
    if (speed < m_MinFallSpeed) return;
    // With the default maximum, 7.5 m/s asks for -50; Try_ChangeHealth then takes off the
    // resistance, and at 0.1 the loss is 45.
    hub->ChangeHealth.Try(HealthEventData(-100 * speed / m_MaxFallSpeed));
    if (!m_FallDamageAudio.m_Sounds.empty() && m_AudioSource)
        m_FallDamageAudio.Play(ItemSelectionMethod::Randomly, m_AudioSource.Get(), 1);
}

void EntityVitals::OnChanged_Health() {
    EntityEventHandler* hub = Entity();
    if (!hub) return;
    const float delta = hub->Health.Get() - hub->Health.GetLastValue();
    if (delta >= 0) return;
    if (Animator* animator = m_Animator.Get()) {
        // Not capped at 1: with the default of 30, a loss of 15 gives 0.5 and one of 45 gives 1.5.
        animator->SetFloat("Get Hit Amount", std::fabs(delta / m_GetHitMax));
        animator->SetTrigger("Get Hit");
    }
    const float now = Time::Now();
    // Limits only the cry; the animator reacts to losses in between as well.
    if (now > m_NextTimeCanScream) {
        m_HurtAudio.Play(ItemSelectionMethod::RandomlyButExcludeLast, m_AudioSource.Get(), 1);
        m_NextTimeCanScream = now + m_TimeBetweenScreams;
    }
}

}  // namespace cw
