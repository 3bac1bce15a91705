#pragma once
// Sleeps the player in a bag: lies down on it, runs the clock fast (slowing as the wake-up
// hour nears), pauses, stands up where the player stood and makes the bag the respawn point.
// Death ends a sleep at once; what it switched off stays off until the respawn.

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/core/PlayerBehaviour.h"

namespace cw {

class Collider;
class SleepingBag;

class PlayerSleepHandler : public PlayerBehaviour {
public:
    // Configured.
    /// Days per second at the start of a sleep.
    float m_SleepSpeed = 0.33f;
    float m_SleepFinishPause = 2.0f;
    int m_GetUpHour = 8;
    std::vector<Handle<Collider>> m_CollidersToDisable;
    std::vector<Handle<SceneObject>> m_ObjectsToDisable;
    std::vector<Handle<Component>> m_BehavioursToDisable;

    void Awake() override;
    void Start() override;

    /// Whole hours from `currentHour` to `getUpHour`, across midnight from 19:00 on
    /// (negative for an evening before 19:00: the clock then runs at full speed).
    static int HoursToSleep(int currentHour, int getUpHour);

    bool Try_StartSleeping(Handle<SleepingBag>& bag);
    void EnableStuff(bool enable);
    void On_Death();
    void On_Respawn();

private:
    Routine C_Sleep(Handle<SleepingBag> bag);

    Vector3 m_BeforeSleepPosition;
    Quaternion m_BeforeSleepRotation;
    bool m_ListsOffUntilRespawn = false;
};

}  // namespace cw
