#pragma once
// The player's vitals: health scaled by the worn defense, stamina used by running and
// jumping and regained after a pause, thirst and hunger falling steadily and hurting
// while empty, an out-of-breath sound while stamina is empty, and full health on waking.

#include "engine/scene/Handle.h"
#include "game/core/PlayerEventHandler.h"
#include "game/core/SoundPlayer.h"
#include "game/player/vitals/EntityVitals.h"
#include "game/player/vitals/StatDepleter.h"

namespace cw {

class PlayerVitals : public EntityVitals {
public:
    /// Stamina lost per second of running.
    float m_StaminaDepletionRate = 30;
    StatRegenData m_StaminaRegeneration;
    SoundPlayer m_BreathingHeavyAudio;
    /// Minimum seconds between two out-of-breath sounds.
    float m_BreathingHeavyDuration = 11;
    /// Stamina cost of one jump.
    float m_JumpStaminaTake = 15;
    StatDepleter m_ThirstDepletion;
    StatDepleter m_HungerDepletion;
    bool m_SleepRestoresHealth = true;
    float m_LastHeavyBreathTime = 0;

    /// The player hub on this object or the nearest ancestor, or null.
    PlayerEventHandler* Player();

    /// Scales the change by the defense (written back, so listeners see it), then applies
    /// the generic rules.
    bool Try_ChangeHealth(HealthEventData& data) override;
    /// stamina ← clamp(stamina + delta, 0, 100).
    void ModifyStamina(float delta);

    /// The defense factor (1 − defense / 100), kept within 0..1: defense beyond 100 makes
    /// the player immune instead of turning hits into healing and food into harm.
    static float DefenseFactor(int defense);

    void Start() override;
    void Update() override;

private:
    bool TryStart_Run();
    void OnStart_Jump();
    void OnStop_Sleep();
    void UpdateStamina(PlayerEventHandler& player);

    Handle<PlayerEventHandler> m_Player;
};

}  // namespace cw
