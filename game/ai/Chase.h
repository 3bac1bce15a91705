#pragma once
// Runs after a tracked target until within the agent's stopping distance. While the agent
// cannot move (stuck, or already there) the creature turns on the spot to face the target.
// Screams when it starts from afar and every few seconds while running.

#include "engine/math/Vector2.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/ai/Action.h"
#include "game/core/SoundPlayer.h"

namespace cw {

class Chase : public ActionOf<Chase> {
public:
    /// Further than this from the target when the chase starts, the creature screams.
    static constexpr float kInitialScreamDistance = 3.5f;

    Chase() : ActionOf("Chase") {}

    SoundPlayer m_InitialScreamAudio;
    SoundPlayer m_ScreamingAudio;
    Vector2 m_ScreamInterval{0.7f, 1.2f};

    void OnStart(AIBrain& brain) override;
    void OnUpdate(AIBrain& brain) override;
    /// Picks a random tracked target (and remembers it as the last chased one).
    bool CanActivate(AIBrain& brain) override;
    bool StillValid(AIBrain& brain) override;
    void Activate(AIBrain& brain) override;
    bool IsDone(AIBrain& brain) override;
    void ResetValues() override { m_Target.Reset(); }

    SceneObject* Target() const { return m_Target.Get(); }

private:
    Handle<SceneObject> m_Target;
    float m_NextScreamTime = 0;
};

}  // namespace cw
