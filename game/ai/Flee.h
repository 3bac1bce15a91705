#pragma once
// Runs away from a tracked target that came too close: towards the point mirrored away from
// it, as far again, until sight tracks no one. Screams every `m_ScreamInterval` seconds.

#include "engine/math/Vector3.h"
#include "game/ai/Action.h"
#include "game/core/SoundPlayer.h"

namespace cw {

class Flee : public ActionOf<Flee> {
public:
    Flee() : ActionOf("Flee") {}

    float m_MinFleeDistance = 3;
    SoundPlayer m_ScreamAudio;
    float m_ScreamInterval = 3;

    void OnStart(AIBrain& brain) override;
    void OnUpdate(AIBrain& brain) override;
    bool CanActivate(AIBrain& brain) override;
    bool StillValid(AIBrain& brain) override;
    void OnDeactivation(AIBrain& brain) override;
    bool IsDone(AIBrain& brain) override;

    const Vector3& FleePosition() const { return m_FleePosition; }

private:
    Vector3 m_FleePosition;
    float m_LastTimeScreamed = 0;
};

}  // namespace cw
