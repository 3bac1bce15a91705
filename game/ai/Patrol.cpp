/*
 * Runs a walk between points that two events can divert. Activate starts the walk and registers
 * listeners for health changes and gunshots. The listeners only store a suspected position;
 * OnUpdate then walks there before it goes on with the points. OnDeactivation and the destructor
 * both unregister.
 */
#include "game/ai/Patrol.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/ai/AIBrain.h"
#include "game/ai/AISettings.h"
#include "game/ai/HelpStrings.h"
#include "game/core/GameController.h"

namespace cw {

// A copy (a brain's clone) starts without subscriptions or a brain of its own.
Patrol::Patrol(const Patrol& other)
    : ActionOf(other),
      m_WaitTime(other.m_WaitTime),
      m_Audio(other.m_Audio),
      m_AudioPlayInterval(other.m_AudioPlayInterval),
      m_NextMoveTime(other.m_NextMoveTime),
      m_Waiting(other.m_Waiting),
      m_SuspectedTarget(other.m_SuspectedTarget),
      m_LastAudioPlayTime(other.m_LastAudioPlayTime) {}

// The listeners are bound to this object's address, so a patrol destroyed while active has to
// remove them first.
Patrol::~Patrol() {
    Unsubscribe();
}

void Patrol::OnStart(AIBrain& brain) {
    m_Priority = 0;
    m_IsInterruptable = true;
    m_RepeatType = ET::ActionRepeatType::Repetitive;
    PointBased::OnStart(brain);
    // Kept for the gunshot listener, which is called without a brain.
    m_Brain = &brain;
}

void Patrol::ChangePatrolPoint() {
    if (m_PointPositions.empty()) return;
    PointBased::ChangePatrolPoint();
}

void Patrol::Activate(AIBrain& brain) {
    // Returns before Subscribe, so a patrol without points does not listen for hits or shots
    // either.
    if (m_PointPositions.empty()) return;
    brain.Settings()->Movement().MoveTo(m_PointPositions[static_cast<size_t>(m_CurrentIndex)], false);
    Subscribe(brain);
}

void Patrol::OnUpdate(AIBrain& brain) {
    if (m_PointPositions.empty()) return;
    EntityMovement& movement = brain.Settings()->Movement();
    const float now = Time::Now();
    if (m_SuspectedTarget) {
        // Comparing first avoids setting the same destination on every update, yet still redirects
        // the creature when a newer event replaces the position.
        if (movement.CurrentDestination() != *m_SuspectedTarget) movement.MoveTo(*m_SuspectedTarget, false);
        // The agent's destination is still this spot afterwards, so the next update treats it as a
        // reached point and waits here, or finishes a wait that was interrupted, before moving on.
        if (movement.ReachedDestination(true)) m_SuspectedTarget.reset();
    } else if (movement.ReachedDestination(true)) {
        // The flag makes the wait be drawn once per stop; drawing it on every update would keep
        // pushing the departure back. With the default range, arriving at time 100 means leaving
        // somewhere between 108 and 115.
        if (!m_Waiting) {
            m_Waiting = true;
            m_NextMoveTime = now + Random::Range(m_WaitTime.x, m_WaitTime.y);
        }
        if (now > m_NextMoveTime) {
            ChangePatrolPoint();
            movement.MoveTo(m_PointPositions[static_cast<size_t>(m_CurrentIndex)], m_IsUrgent);
            m_Waiting = false;
        }
    }
    if (now > m_LastAudioPlayTime + m_AudioPlayInterval) {
        m_LastAudioPlayTime = now;
        m_Audio.Play(ItemSelectionMethod::RandomlyButExcludeLast, brain.Settings()->AudioSource(), 1);
    }
}

void Patrol::OnDeactivation(AIBrain& brain) {
    AISettings& settings = *brain.Settings();
    // Both bools are cleared because the walk to the next point may have been a run when the
    // action is urgent.
    settings.Animation().ToggleBool(HelpStrings::AI::ANIMATOR_PARAM_WALK, false);
    settings.Animation().ToggleBool(HelpStrings::AI::ANIMATOR_PARAM_RUN, false);
    Unsubscribe();
    if (cw::AudioSource* source = settings.AudioSource()) source->Stop();
}

void Patrol::OnSucceded_ChangeHealth(const HealthEventData& data) {
    // A change without a damager leaves any earlier suspected position in place.
    if (EntityEventHandler* damager = data.Damager.Get())
        m_SuspectedTarget = damager->GetTransform().Position();
}

void Patrol::OnChanged_LastGunshot() {
    AudioUtils* audio = m_GunshotSource.Get();
    if (!m_Brain || !audio) return;
    const Vector3 shot = audio->LastGunshot.Get().Position;
    const int range = m_Brain->Settings()->Detection().HearRange();
    // Compares squared lengths, which needs no square root: a range of 50 gives 2500, and a shot
    // exactly 50 away is ignored.
    if ((m_Brain->GetTransform().Position() - shot).SqrMagnitude() < static_cast<float>(range * range))
        m_SuspectedTarget = shot;
}

void Patrol::Subscribe(AIBrain& brain) {
    Unsubscribe();  // never twice
    if (AIEventHandler* hub = brain.AI()) {
        hub->ChangeHealth.AddListener(
            Attempt<HealthEventData>::Listener::Bind<&Patrol::OnSucceded_ChangeHealth>(this));
        // Remembers the hub actually used, so that Unsubscribe removes the listener from that same
        // one.
        m_HealthSource = hub;
    }
    if (AudioUtils* audio = GameController::Audio()) {
        audio->LastGunshot.AddChangeListener(
            Value<Gunshot>::Listener::Bind<&Patrol::OnChanged_LastGunshot>(this));
        m_GunshotSource = audio;
    }
}

void Patrol::Unsubscribe() {
    if (AIEventHandler* hub = m_HealthSource.Get())
        hub->ChangeHealth.RemoveListener(
            Attempt<HealthEventData>::Listener::Bind<&Patrol::OnSucceded_ChangeHealth>(this));
    if (AudioUtils* audio = m_GunshotSource.Get())
        audio->LastGunshot.RemoveChangeListener(
            Value<Gunshot>::Listener::Bind<&Patrol::OnChanged_LastGunshot>(this));
    // Empty handles mark the patrol as unsubscribed, so a further call does nothing. Subscribe,
    // OnDeactivation and the destructor can therefore all call this in any order.
    m_HealthSource.Reset();
    m_GunshotSource.Reset();
}

}  // namespace cw
