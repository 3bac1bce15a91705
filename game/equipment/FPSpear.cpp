/*
 * Throws the held spear in two stages. A press that passes the aim and interval checks plays the
 * sound, starts a delayed routine and sends the attack message; the routine then launches the
 * shaft and wears the item. The aim tryer and the press both ask CanThrow, so m_NextTimeCanThrow
 * holds back raising the spear as well as throwing it.
 */
#include "game/equipment/FPSpear.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/core/PlayerEventHandler.h"
#include "game/equipment/FPBow.h"
#include "game/equipment/ItemWear.h"
#include "game/equipment/ShaftedProjectile.h"

namespace cw {

void FPSpear::On_Draw(const SavableItemPtr& item) {
    FPWeaponBase::On_Draw(item);
    // The flag keeps repeated draws from adding the tryer again. With no player it stays false, so
    // a later draw tries once more.
    if (m_ListensToAim) return;
    if (PlayerEventHandler* player = Player()) {
        player->Aim.AddStartTryer(TryerDelegate::Bind<&FPSpear::OnTryStart_Aim>(this));
        m_ListensToAim = true;
    }
}

bool FPSpear::CanThrow() const {
    return Time::Now() > m_NextTimeCanThrow;
}

bool FPSpear::OnTryStart_Aim() {
    // A spear that is not enabled agrees, so its throw interval does not hold up aiming with
    // something else.
    return IsEnabled() ? CanThrow() : true;
}

bool FPSpear::TryAttackOnce(Camera* camera) {
    PlayerEventHandler* player = Player();
    if (!player || !player->Aim.Active() || !CanThrow()) return false;
    m_ThrowAudio.Play(ItemSelectionMethod::Randomly, m_AudioSource.Get(), 1);
    // Run on the hub: the spear's own object is put away if the hands change meanwhile,
    // yet the spear already left them.
    Component& runner = *player;
    // The item goes in by value: the routine wears the one held at the press, even if
    // m_CorrespondingItem changes during the delay.
    runner.StartRoutine(C_ThrowWithDelay(camera, m_SpawnDelay, m_CorrespondingItem));
    // With the default 1.5 s, a throw at 10.0 allows the next one just after 11.5, as CanThrow
    // compares strictly.
    m_NextTimeCanThrow = Time::Now() + m_MinTimeBetweenThrows;
    m_Attack.Send();
    return true;
}

Routine FPSpear::C_ThrowWithDelay(Camera* camera, float delay, SavableItemPtr item) {
    Engine& engine = GameObject().GetScene().GetEngine();
    if (m_SpearTemplate.empty() || !engine.HasTemplate(m_SpearTemplate)) {
        Log::Error(kNoSpearTemplateError, GameObject().Name());
        co_return;
    }
    co_await WaitForSeconds{delay};
    if (!camera) co_return;
    LaunchShaft(*this, *camera, m_SpearTemplate, m_SpawnOffset, m_Mask, m_MaxDistance, Player());
    WearItem(Player(), item);
}

}  // namespace cw
