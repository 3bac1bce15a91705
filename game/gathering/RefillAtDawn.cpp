/*
 * Counts each change of the clock's state to Day and tops up a loot container then, through a
 * listener that Start adds and OnDestroy takes away again.
 */
#include "game/gathering/RefillAtDawn.h"

#include "engine/scene/SceneObject.h"
#include "game/stations/LootObject.h"
#include "game/world/TimeOfDay.h"

namespace cw {

namespace {
using StateListener = Value<ET::TimeOfDay>::Listener;
}

void RefillAtDawn::Start() {
    if (!m_Container) m_Container = Handle<LootObject>(GameObject().GetComponent<LootObject>());
    TimeOfDay* clock = TimeOfDay::Instance();
    if (!clock) return;
    clock->State.AddChangeListener(StateListener::Bind<&RefillAtDawn::OnChanged_TimeOfDay_State>(this));
    // Set only once the listener is added, so OnDestroy skips the removal when there was no clock.
    m_Listening = true;
}

void RefillAtDawn::OnDestroy() {
    if (!m_Listening) return;
    if (TimeOfDay* clock = TimeOfDay::Instance())
        clock->State.RemoveChangeListener(
            StateListener::Bind<&RefillAtDawn::OnChanged_TimeOfDay_State>(this));
    m_Listening = false;
}

void RefillAtDawn::OnChanged_TimeOfDay_State() {
    const TimeOfDay* clock = TimeOfDay::Instance();
    if (!clock || !clock->State.Is(ET::TimeOfDay::Day)) return;
    ++m_Dawns;
    LootObject* container = m_Container.Get();
    // Without a container the dawn still counts and the last amount reads 0.
    m_LastAdded = container ? container->TopUpInitialItems() : 0;
}

}  // namespace cw
