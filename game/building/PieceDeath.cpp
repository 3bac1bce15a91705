/*
 * Turns health falling to 0 into one Death message and then destruction; m_Dead is set first, so a
 * health change made by a Death listener cannot send it again.
 */
#include "game/building/PieceDeath.h"

#include "engine/scene/Engine.h"

namespace cw {

void PieceDeath::Awake() {
    if (EntityEventHandler* hub = Entity())
        hub->Health.AddChangeListener(Value<float>::Listener::Bind<&PieceDeath::OnChanged_Health>(this));
}

void PieceDeath::OnChanged_Health() {
    EntityEventHandler* hub = Entity();
    if (m_Dead || !hub || hub->Health.Get() > 0) return;
    m_Dead = true;
    hub->Death.Send();
    Engine::Current().Destroy(&GameObject());
}

}  // namespace cw
