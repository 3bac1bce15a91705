/*
 * Switches a light from two sides, the clock's day/night state and the player's interaction, with
 * a sound each time. Start applies the clock's state once and subscribes if the mode follows the
 * clock. A switch by hand then lasts until the next day/night change.
 */
#include "game/world/Lamp.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "game/core/ItemSelectionMethod.h"
#include "game/world/TimeOfDay.h"

namespace cw {

namespace {
using StateListener = Value<ET::TimeOfDay>::Listener;
}

bool Lamp::State() const {
    return m_Light && m_Light->Enabled();
}

void Lamp::Start() {
    TimeOfDay* clock = TimeOfDay::Instance();
    if (!clock) return;
    if (FollowsClock()) {
        clock->State.AddChangeListener(StateListener::Bind<&Lamp::OnChanged_TimeOfDay_State>(this));
        m_Listening = true;
    }
    OnChanged_TimeOfDay_State();
}

void Lamp::OnDestroy() {
    // The flag is set just when Start subscribed, so a manual lamp or one that found no clock has
    // nothing to remove.
    if (!m_Listening) return;
    if (TimeOfDay* clock = TimeOfDay::Instance())
        clock->State.RemoveChangeListener(StateListener::Bind<&Lamp::OnChanged_TimeOfDay_State>(this));
}

void Lamp::OnChanged_TimeOfDay_State() {
    if (!m_Light) return Log::Error(kNoLightError, Name());
    const TimeOfDay* clock = TimeOfDay::Instance();
    // With no clock the light goes dark.
    m_Light->SetEnabled(clock && clock->State.Is(ET::TimeOfDay::Night));
    m_ToggleAudio.Play(ItemSelectionMethod::RandomlyButExcludeLast, m_AudioSource.Get());
}

void Lamp::OnInteract(PlayerEventHandler&) {
    if (!m_Light) return Log::Error(kNoLightError, Name());
    m_Light->SetEnabled(!m_Light->Enabled());
    m_ToggleAudio.Play(ItemSelectionMethod::RandomlyButExcludeLast, m_AudioSource.Get());
}

}  // namespace cw
