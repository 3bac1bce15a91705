#pragma once
// The vitals of a living thing (the player, the game's own creatures): the generic health
// rules plus fall damage from the hub's Land message and a hurt reaction (animator hit
// parameters and a rate-limited cry) on every loss of health. A creature's hunger is a
// different thing (AIEntityVitals).

#include "engine/scene/Handle.h"
#include "game/core/SoundPlayer.h"
#include "game/player/vitals/GenericVitals.h"

namespace cw {

class Animator;

class EntityVitals : public GenericVitals {
public:
    /// Landing speed (m/s) from which a fall hurts.
    float m_MinFallSpeed = 4.0f;
    /// Landing speed (m/s) that costs 100 health (faster costs more before clamping).
    float m_MaxFallSpeed = 15.0f;
    SoundPlayer m_HurtAudio;
    /// Minimum seconds between two cries.
    float m_TimeBetweenScreams = 1.0f;
    SoundPlayer m_FallDamageAudio;
    /// Optional; receives "Get Hit Amount" and "Get Hit".
    Handle<Animator> m_Animator;
    /// Health loss that maps to hit amount 1.
    float m_GetHitMax = 30.0f;
    float m_NextTimeCanScream = 0;

    /// Listener of the hub's Land: hurts in proportion to the landing speed. The landing that
    /// ends a jump counts only the speed of the drop below where the jump started: a jump lands
    /// at least at its own take-off speed (6.3 m/s with the player's defaults), which alone would
    /// cost a third of the health on flat ground, or downhill.
    void On_Landed(const float& landSpeed);
    void OnStart_Jump();
    void OnStop_Jump();
    /// Listener of the hub's Health: the hurt reaction when it fell.
    void OnChanged_Health();

    void Awake() override;
    /// Set-up happened when created.
    void Start() override {}
    void OnDestroy() override;

protected:
    /// Called every frame by a body that jumps: follows the highest point of the jump.
    void TrackJumpApex();

private:
    Handle<EntityEventHandler> m_ListeningTo;
    /// Height of the feet where the last jump started and the highest they reached, and the
    /// game time it ended (its landing comes in the same frame, after the stop).
    float m_JumpStartHeight = 0;
    float m_JumpApex = 0;
    bool m_Jumping = false;
    float m_JumpEndTime = -1;
};

/// A creature of the game's own AI; its vitals add nothing.
class AnimalVitals : public EntityVitals {};

}  // namespace cw
