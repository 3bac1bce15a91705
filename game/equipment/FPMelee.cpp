#include "game/equipment/FPMelee.h"

#include "engine/scene/Time.h"
#include "game/equipment/FPMeleeEventHandler.h"

namespace cw {

void FPMelee::On_Draw(const SavableItemPtr& item) {
    FPWeaponBase::On_Draw(item);
    if (m_ListensToHandler) return;
    if (FPMeleeEventHandler* handler = m_EventHandler.Get()) {
        handler->Hit.AddListener(Message<>::Listener::Bind<&FPMelee::On_Hit>(this));
        handler->Woosh.AddListener(Message<>::Listener::Bind<&FPMelee::On_Woosh>(this));
        m_ListensToHandler = true;
    }
}

bool FPMelee::TryAttackOnce(Camera*) {
    const float now = Time::Now();
    if (now < m_NextUseTime) return false;
    PlayerEventHandler* player = Player();
    const RaycastDataPtr ray = player ? player->RaycastData.Get() : nullptr;
    m_MeleeAttack.Send(ray && ray->HitInfo.Distance < m_MaxReach);
    m_Attack.Send();
    m_NextUseTime = now + m_TimeBetweenAttacks;
    return true;
}

bool FPMelee::TryAttackContinuously(Camera* camera) {
    return TryAttackOnce(camera);
}

void FPMelee::On_Hit() {
    PlayerEventHandler* player = Player();
    if (!player || !player->RaycastData.Get()) return;
    // The surface's sound and effect and the damage to what was struck belong here.
    WearDurability();
    m_Hit.Send();
}

void FPMelee::On_Woosh() {
    m_Miss.Send();
}

}  // namespace cw
