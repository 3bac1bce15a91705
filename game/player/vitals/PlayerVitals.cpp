/*
 * Drives the player's vitals through the event handler found on this object or an ancestor. Start
 * hooks running, jumping and, when enabled, waking; Update then runs regeneration, stamina, thirst
 * and hunger each frame. Stamina changes made here go through ModifyStamina, which keeps the value
 * within 0..100.
 */
#include "game/player/vitals/PlayerVitals.h"

#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace cw {

PlayerEventHandler* PlayerVitals::Player() {
    if (!m_Player) m_Player = GameObject().GetComponentInParent<PlayerEventHandler>();
    return m_Player.Get();
}

float PlayerVitals::DefenseFactor(int defense) {
    // Defense 25 gives 0.75, so a change of -20 becomes -15; the lower clamp stops defense 120
    // from yielding -0.2 and flipping the sign.
    return Mathf::Clamp(1 - static_cast<float>(defense) / 100, 0.0f, 1.0f);
}

bool PlayerVitals::Try_ChangeHealth(HealthEventData& data) {
    PlayerEventHandler* player = Player();
    if (!player) return false;
    data.Delta *= DefenseFactor(player->Defense.Get());
    return GenericVitals::Try_ChangeHealth(data);
}

void PlayerVitals::ModifyStamina(float delta) {
    if (PlayerEventHandler* player = Player())
        player->Stamina.Set(Mathf::Clamp(player->Stamina.Get() + delta, 0.0f, 100.0f));
}

void PlayerVitals::Start() {
    PlayerEventHandler* player = Player();
    if (!player) return;
    player->Run.AddStartTryer(TryerDelegate::Bind<&PlayerVitals::TryStart_Run>(this));
    player->Jump.AddStartListener(Activity::Listener::Bind<&PlayerVitals::OnStart_Jump>(this));
    if (m_SleepRestoresHealth)
        player->Sleep.AddStopListener(Activity::Listener::Bind<&PlayerVitals::OnStop_Sleep>(this));
}

bool PlayerVitals::TryStart_Run() {
    // Pausing comes before the stamina check, so even a refused attempt to run delays
    // regeneration.
    m_StaminaRegeneration.Pause();
    PlayerEventHandler* player = Player();
    return player && player->Stamina.Get() > 0;
}

void PlayerVitals::OnStart_Jump() {
    ModifyStamina(-m_JumpStaminaTake);
}

void PlayerVitals::OnStop_Sleep() {
    if (PlayerEventHandler* player = Player()) player->ChangeHealth.Try(HealthEventData(100));
}

void PlayerVitals::Update() {
    PlayerEventHandler* player = Player();
    if (!player) return;
    TrackJumpApex();
    UpdateHealthRegeneration(*player);
    UpdateStamina(*player);
    m_ThirstDepletion.Update(player->Thirst, player->ChangeHealth);
    m_HungerDepletion.Update(player->Hunger, player->ChangeHealth);
}

void PlayerVitals::UpdateStamina(PlayerEventHandler& player) {
    if (player.Run.Active()) {
        m_StaminaRegeneration.Pause();
        // Scaled by frame time: at the default 30 per second, a full 100 lasts about 3.3 seconds.
        ModifyStamina(-m_StaminaDepletionRate * Time::Delta());
    } else if (m_StaminaRegeneration.CanRegenerate() && player.Stamina.Get() < 100) {
        ModifyStamina(m_StaminaRegeneration.RegenDelta());
    }
    const float now = Time::Now();
    // The exact comparison with 0 works because the clamp in ModifyStamina lands on exactly 0.
    if (!m_StaminaRegeneration.CanRegenerate() && player.Stamina.Get() == 0 &&
        now - m_LastHeavyBreathTime > m_BreathingHeavyDuration) {
        m_LastHeavyBreathTime = now;
        m_BreathingHeavyAudio.Play2D(ItemSelectionMethod::RandomlyButExcludeLast);
    }
}

}  // namespace cw
