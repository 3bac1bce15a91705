#pragma once
// Walks from point to point, waiting a while at each, and makes its patrol sound. A hit
// from someone, or a gunshot within hearing range, makes the creature walk to where it came
// from first. Never done: a creature patrols until something more pressing comes up.
//
// Without points it does nothing at all (a fallback patrol with no waypoints in the level
// is activated without being asked whether it can). It starts with no suspected target.

#include <optional>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"
#include "game/ai/PointBased.h"
#include "game/core/AIEventHandler.h"
#include "game/core/AudioUtils.h"
#include "game/core/HealthEventData.h"
#include "game/core/SoundPlayer.h"

namespace cw {

class Patrol : public ActionOf<Patrol, PointBased> {
public:
    Patrol() : ActionOf("Patrol") {}
    Patrol(const Patrol& other);
    Patrol& operator=(const Patrol&) = delete;
    ~Patrol() override;

    Vector2 m_WaitTime{8, 15};
    SoundPlayer m_Audio;
    float m_AudioPlayInterval = 1;

    void OnStart(AIBrain& brain) override;
    void OnUpdate(AIBrain& brain) override;
    void Activate(AIBrain& brain) override;
    void OnDeactivation(AIBrain& brain) override;
    void ChangePatrolPoint() override;
    bool IsDone(AIBrain& brain) override { return false; }

    /// A successful health change: the damager's position becomes the suspected target.
    void OnSucceded_ChangeHealth(const HealthEventData& data);
    /// A new gunshot strictly within hearing range becomes the suspected target.
    void OnChanged_LastGunshot();

    const std::optional<Vector3>& SuspectedTarget() const { return m_SuspectedTarget; }
    bool Waiting() const { return m_Waiting; }

private:
    void Subscribe(AIBrain& brain);
    void Unsubscribe();

    float m_NextMoveTime = 0;
    bool m_Waiting = false;
    std::optional<Vector3> m_SuspectedTarget;
    AIBrain* m_Brain = nullptr;
    float m_LastAudioPlayTime = 0;
    // Where the listeners are registered (empty while not subscribed).
    Handle<AIEventHandler> m_HealthSource;
    Handle<AudioUtils> m_GunshotSource;
};

}  // namespace cw
