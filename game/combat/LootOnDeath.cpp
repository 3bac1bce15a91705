#include "game/combat/LootOnDeath.h"

namespace cw {

void LootOnDeath::Start() {
    if (EntityEventHandler* hub = Entity())
        hub->Death.AddListener(Message<>::Listener::Bind<&LootOnDeath::On_Death>(this));
    if (Component* container = m_LootContainer.Get()) container->SetEnabled(false);
}

void LootOnDeath::On_Death() {
    if (Component* container = m_LootContainer.Get()) container->SetEnabled(true);
}

}  // namespace cw
