#pragma once
// Health rules shared by everything that can be hurt: the tryer of the hub's ChangeHealth
// (resistance, clamping to 0..100, refusals when dead or full) and health regeneration
// after a pause since the last loss. Building pieces use it as it is. At full health or
// dead there is nothing to regenerate: the component leaves the engine's Update calls then
// and comes back when the hub's health changes (a base of a thousand whole pieces costs
// nothing per frame).

#include "engine/scene/Handle.h"
#include "game/core/EntityBehaviour.h"
#include "game/core/HealthEventData.h"
#include "game/player/vitals/StatRegenData.h"

namespace cw {

class AudioSource;

class GenericVitals : public EntityBehaviour {
public:
    /// Health is clamped to 0..100 whatever this says.
    float m_MaxHealth = 100;
    StatRegenData m_HealthRegeneration;
    /// Fraction of every loss that is absorbed.
    float m_Resistance = 0.1f;
    /// Plays the hurt and fall sounds.
    Handle<AudioSource> m_AudioSource;

    /// The hub's ChangeHealth tryer: refuses at 0 health and gains at full health, reduces
    /// losses by the resistance, clamps, and pauses regeneration after a loss.
    virtual bool Try_ChangeHealth(HealthEventData& data);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    /// Makes this component the tryer of `hub`'s ChangeHealth.
    void BecomeHealthTryer(EntityEventHandler& hub);
    /// One frame of health regeneration.
    void UpdateHealthRegeneration(EntityEventHandler& hub);
    /// Listener of the hub's Health: a change may leave something to regenerate.
    void OnChanged_HealthRegeneration();

    Handle<EntityEventHandler> m_TryerOf;
};

}  // namespace cw
