/*
 * Lets the player sleep in a bag: the clock is sped up until the get-up hour while the body eases
 * onto the bag, then the body returns to where it was. Try_StartSleeping answers the hub's attempt
 * and starts C_Sleep, which switches the configured parts off and on again. Death stops that
 * routine midway, and m_ListsOffUntilRespawn then leaves the switching on to On_Respawn.
 */
#include "game/player/sleep/PlayerSleepHandler.h"

#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/player/CCDrivenController.h"
#include "game/player/sleep/SleepingBag.h"
#include "game/world/TimeOfDay.h"

namespace cw {

namespace {
constexpr const char* kSleepRoutine = "C_Sleep";
using BagTryer = Attempt<Handle<SleepingBag>>::GenericTryerDelegate;
}  // namespace

// From 19 on, the sleep runs past midnight: at 22 with a get-up hour of 6 it is 24 - 22 + 6 = 8
// hours. At 2 it is simply 6 - 2 = 4.
int PlayerSleepHandler::HoursToSleep(int currentHour, int getUpHour) {
    return currentHour >= 19 ? 24 - currentHour + getUpHour : getUpHour - currentHour;
}

void PlayerSleepHandler::Awake() {
    if (PlayerEventHandler* player = Player())
        player->StartSleeping.SetTryer(BagTryer::Bind<&PlayerSleepHandler::Try_StartSleeping>(this));
}

void PlayerSleepHandler::Start() {
    PlayerEventHandler* player = Player();
    if (!player) return;
    player->Death.AddListener(Message<>::Listener::Bind<&PlayerSleepHandler::On_Death>(this));
    player->Respawn.AddListener(Message<>::Listener::Bind<&PlayerSleepHandler::On_Respawn>(this));
}

bool PlayerSleepHandler::Try_StartSleeping(Handle<SleepingBag>& bag) {
    PlayerEventHandler* player = Player();
    if (!player || player->Sleep.Active() || !bag) return false;
    if (player->Health.Get() == 0) return false;  // the dead do not lie down
    if (!TimeOfDay::Instance()) return false;     // nothing would ever wake the player
    StartRoutine(C_Sleep(bag), kSleepRoutine);
    return true;
}

void PlayerSleepHandler::EnableStuff(bool enable) {
    for (const auto& object : m_ObjectsToDisable)
        if (SceneObject* o = object.Get()) o->SetActive(enable);
    for (const auto& behaviour : m_BehavioursToDisable)
        if (Component* c = behaviour.Get()) c->SetEnabled(enable);
    for (const auto& collider : m_CollidersToDisable)
        if (Collider* c = collider.Get()) c->SetEnabled(enable);
}

Routine PlayerSleepHandler::C_Sleep(Handle<SleepingBag> bag) {
    Transform& body = GetTransform();
    m_BeforeSleepPosition = body.Position();
    m_BeforeSleepRotation = body.Rotation();
    EnableStuff(false);

    TimeOfDay* clock = TimeOfDay::Instance();
    float hoursSlept = 0;
    float speed = m_SleepSpeed;
    const int hoursToSleep = clock ? HoursToSleep(clock->CurrentHour(), m_GetUpHour) : 0;
    Vector3 lieAt = bag ? bag->SleepPosition() : m_BeforeSleepPosition;
    Quaternion lieAs = bag ? bag->SleepRotation() : m_BeforeSleepRotation;
    // The clock is fetched anew each frame because it may go away between frames, which also ends
    // the sleep. If it is already the get-up hour, the loop is skipped.
    while ((clock = TimeOfDay::Instance()) && clock->CurrentHour() != m_GetUpHour) {
        const float dt = Time::Delta();
        clock->SetNormalizedTime(clock->NormalizedTime() + dt * speed);
        // Normalized time counts in days, so the factor 24 turns the step into hours.
        hoursSlept += dt * speed * 24;
        const float progress =
            hoursToSleep != 0 ? Mathf::Clamp01(hoursSlept / static_cast<float>(hoursToSleep)) : 0.0f;
        // The clock slows as the hour nears: after 4 of 8 hours it runs at half speed. The lower
        // bound keeps it moving, since at speed 0 the hour might never come.
        speed = std::max(Mathf::Lerp(m_SleepSpeed, 0, progress), 0.001f);
        // The bag can disappear during the sleep; the body then keeps easing towards the last
        // known pose.
        if (bag) {
            lieAt = bag->SleepPosition();
            lieAs = bag->SleepRotation();
        }
        // Covers a share of the remaining way each frame, a fifth of it at a dt of 0.02.
        body.SetPosition(Vector3::Lerp(body.Position(), lieAt, 10 * dt));
        body.SetRotation(Quaternion::Slerp(body.Rotation(), lieAs, 10 * dt));
        co_await NextFrame{};
    }
    co_await WaitForSeconds{m_SleepFinishPause};
    while ((body.Position() - m_BeforeSleepPosition).SqrMagnitude() > 0.0001f &&
           Quaternion::Angle(body.Rotation(), m_BeforeSleepRotation) > 0.001f) {
        const float dt = Time::Delta();
        body.SetPosition(Vector3::Lerp(body.Position(), m_BeforeSleepPosition, 10 * dt));
        body.SetRotation(Quaternion::Slerp(body.Rotation(), m_BeforeSleepRotation, 10 * dt));
        co_await NextFrame{};
    }
    // Easing only comes close, so the exact pose is set here, before the controls and colliders
    // come back on.
    if (auto* mover = GameObject().GetComponent<CCDrivenController>())
        mover->Warp(m_BeforeSleepPosition);
    else
        body.SetPosition(m_BeforeSleepPosition);
    body.SetRotation(m_BeforeSleepRotation);
    EnableStuff(true);
    PlayerEventHandler* player = Player();
    if (!player) co_return;
    // Reached only by a sleep that ran to its end; one cut short by death leaves the earlier
    // respawn position.
    if (bag) player->LastSleepPosition.Set(bag->SpawnPosOffset());
    player->Sleep.ForceStop();
}

void PlayerSleepHandler::On_Death() {
    // A death while awake is left alone, so the flag is set only when this handler's own lists are
    // off.
    if (!IsRoutineRunning(kSleepRoutine)) return;
    // The body lies where it died; the lists come back with the respawn, not now.
    StopRoutine(kSleepRoutine);
    // The stopped routine never reaches its own EnableStuff(true), so the flag passes that duty
    // on.
    m_ListsOffUntilRespawn = true;
    if (PlayerEventHandler* player = Player()) player->Sleep.ForceStop();
}

void PlayerSleepHandler::On_Respawn() {
    if (!m_ListsOffUntilRespawn) return;
    m_ListsOffUntilRespawn = false;
    EnableStuff(true);
}

}  // namespace cw
