/*
 * Keeps a creature's loot container disabled while it lives and enables it when the hub sends
 * Death. An unassigned container is skipped.
 */
#include "game/combat/LootOnDeath.h"

#include "game/stations/LootObject.h"

namespace cw {

void LootOnDeath::Start() {
    if (EntityEventHandler* hub = Entity())
        hub->Death.AddListener(Message<>::Listener::Bind<&LootOnDeath::On_Death>(this));
    if (LootObject* container = m_LootContainer.Get()) container->SetEnabled(false);
}

void LootOnDeath::On_Death() {
    if (LootObject* container = m_LootContainer.Get()) container->SetEnabled(true);
}

}  // namespace cw
