/*
 * Drives the player's body in a fixed frame order: it moves by the velocity stored last frame,
 * judges the ground contact, then lets a ladder, ground or air step prepare the velocity for the
 * next move. All of them meet in m_CurrentVelocity, which a starting jump also changes directly,
 * so a jump takes effect at the following move. Run, Jump and Crouch are requested elsewhere
 * through the event handler, which asks the tryers registered in Start. The three movement steps
 * use the player and the mover unchecked and rely on Update having returned early without them.
 */
#include "game/player/CCDrivenController.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/items/InventoryController.h"

namespace cw {

namespace {

// Both crouch tryers stop and start the height change under this one name, so two of them never
// pull the height in opposite directions.
constexpr std::string_view kHeightRoutine = "C_SetHeight";
constexpr float kSlideDecay = 10;   // per second, off steep ground
constexpr float kPushLift = 0.35f;  // share of up in the push direction
constexpr float kStepOffSpeed = 3;  // stepping off a ladder, m/s per unit of input

// The direction of `v`, or zero for a zero vector (standing still has no direction).
Vector3 DirectionOf(const Vector3& v) {
    const float length = v.Magnitude();
    return length > 0 ? v / length : Vector3::Zero();
}

// Covers a share of the remaining gap each frame, so the change is quick at first and then eases
// in: at rate 5 and dt 0.02 it closes 10% of the gap. A zero target means stopping and uses the
// damping rate.
Vector3 Blend(const Vector3& from, const Vector3& to, float acceleration, float damping, float dt) {
    const float rate = to.SqrMagnitude() > 0 ? acceleration : damping;
    return Vector3::Lerp(from, to, rate * dt);
}

}  // namespace

CharacterController* CCDrivenController::Controller() const {
    return m_Controller.Get();
}

void CCDrivenController::Start() {
    CharacterController* controller = GameObject().GetComponent<CharacterController>();
    m_Controller = Handle<CharacterController>(controller);
    // Read before any crouch can shrink the mover, because this is the height that standing up
    // returns to.
    if (controller) m_UncrouchedHeight = controller->Height();
    PlayerEventHandler* player = Player();
    if (!player) return;
    player->Jump.AddStartTryer(TryerDelegate::Bind<&CCDrivenController::TryStart_Jump>(this));
    player->Run.AddStartTryer(TryerDelegate::Bind<&CCDrivenController::TryStart_Run>(this));
    player->Crouch.AddStartTryer(TryerDelegate::Bind<&CCDrivenController::TryStart_Crouch>(this));
    player->Crouch.AddStopTryer(TryerDelegate::Bind<&CCDrivenController::TryStop_Crouch>(this));
    player->Sleep.AddStartListener(Activity::Listener::Bind<&CCDrivenController::On_SleepStarted>(this));
}

void CCDrivenController::On_SleepStarted() {
    m_CurrentVelocity = Vector3::Zero();
}

// Without an inventory instance the answer is true, so movement is not blocked by its absence.
bool CCDrivenController::InventoryIsClosed() const {
    const InventoryController* inventory = InventoryController::Instance();
    return !inventory || inventory->IsClosed();
}

bool CCDrivenController::OnLadder() const {
    return CurrentLadder() != nullptr;
}

// The first handle in NearLadders that is still alive wins, so where two ladders overlap the one
// entered earlier stays current until it is left. The cast is needed because this query is const
// and Player() is called on a non-const object.
Transform* CCDrivenController::CurrentLadder() const {
    PlayerEventHandler* player = const_cast<CCDrivenController*>(this)->Player();
    if (!player) return nullptr;
    for (const Handle<SceneObject>& ladder : player->NearLadders)
        if (SceneObject* o = ladder.Get()) return &o->GetTransform();
    return nullptr;
}

void CCDrivenController::Update() {
    CharacterController* controller = m_Controller.Get();
    PlayerEventHandler* player = Player();
    if (!controller || !player) return;
    const float dt = Time::Delta();

    // Taken before the ground step replaces the vertical speed with the anti-bump press. A y of -6
    // gives 6; a rising body gives 0.
    const float fallSpeed = std::max(0.0f, -m_CurrentVelocity.y);
    m_LastCollisionFlags = controller->Move(m_CurrentVelocity * dt);
    const bool grounded = controller->IsGrounded();
    // m_PreviouslyGrounded still holds last frame's value here, so this runs on the frame of
    // touching down. Ending the jump now lets the ground step below run in this same frame.
    if (HasFlag(m_LastCollisionFlags, CollisionFlags::Below) && !m_PreviouslyGrounded) {
        player->Jump.ForceStop();
        // On the ground the body presses down at the anti-bump speed all the time; touching
        // down no faster (settling at the start, a tiny drop) is no landing.
        if (m_WasAirborne && fallSpeed > m_AntiBumpFactor) player->Land.Send(fallSpeed);
    }
    if (grounded)
        m_WasAirborne = false;
    else
        m_WasAirborne = true;

    player->IsGrounded.Set(grounded);
    player->Velocity.Set(controller->Velocity());

    // A ladder takes precedence over ground and air, so no gravity is applied while one is near. A
    // jump begun on the ground ends here, but one begun on the ladder stays active while the body
    // is still inside the trigger.
    if (OnLadder()) {
        player->Walk.ForceStop();
        player->Run.ForceStop();
        if (player->Crouch.Active()) player->Crouch.TryStop();
        if (player->Jump.Active() && m_JumpedFrom == JumpedFrom::Ground) player->Jump.ForceStop();
        UpdateLadderMovement(dt);
    } else if (grounded) {
        // Just after take-off the mover can still report ground. Skipping the step then keeps the
        // blend from eating the fresh upward speed.
        if (!player->Jump.Active()) UpdateMovement(dt);
    } else {
        player->Walk.ForceStop();
        player->Run.ForceStop();
        UpdateFalling(dt);
    }
    // Stored last because UpdateFalling needs the old value to notice the first frame off the
    // ground.
    m_PreviouslyGrounded = grounded;
}

// Later choices replace earlier ones: side input overrides the forward speed and backward input
// overrides both, so moving diagonally back uses 3 with the defaults. The clamp keeps diagonals
// from being faster, while a half-pressed stick still gives half the speed.
void CCDrivenController::CalculateDesiredVelocity() {
    PlayerEventHandler* player = Player();
    const Vector2 input = Vector2::ClampMagnitude(player->MovementInput.Get(), 1);
    Vector3 direction;
    if (input.x != 0 || input.y != 0) {
        direction = GetTransform().TransformDirection(Vector3{input.x, 0, input.y});
        m_DesiredSpeed = m_ForwardSpeed * player->MovementSpeedFactor.Get();
        if (input.x != 0) m_DesiredSpeed = m_SidewaysSpeed;
        if (input.y < 0) m_DesiredSpeed = m_BackwardSpeed;
        if (player->Run.Active() && (m_DesiredSpeed == m_ForwardSpeed || m_DesiredSpeed == m_SidewaysSpeed))
            m_DesiredSpeed *= m_RunSpeedMultiplier;
        if (player->Crouch.Active()) m_DesiredSpeed *= m_CrouchSpeedMultiplier;
    } else {
        const CharacterController* controller = m_Controller.Get();
        direction = DirectionOf(controller ? controller->Velocity() : Vector3::Zero());
        m_DesiredSpeed = 0;
    }
    m_DesiredVelocity = direction * m_DesiredSpeed;
}

void CCDrivenController::UpdateMovement(float dt) {
    PlayerEventHandler* player = Player();
    const CharacterController* controller = m_Controller.Get();
    CalculateDesiredVelocity();
    Vector3 target = InventoryIsClosed() ? m_DesiredVelocity : Vector3::Zero();

    const float slopeAngle = Vector3::Angle(Vector3::Up(), m_LastSurfaceNormal);
    // At 20 degrees with a slope limit of 40, the curve is read at 0.5.
    target *= m_SlopeMultiplier.Evaluate(slopeAngle / controller->SlopeLimit());
    m_CurrentVelocity = Blend(m_CurrentVelocity, target, m_Acceleration, m_Damping, dt);

    // This is a squared speed, so the 0.1 threshold lies near 0.32 m/s.
    const float targetSpeed = target.SqrMagnitude();
    if (targetSpeed > 0.1f && !player->Run.Active())
        player->Walk.ForceStart();
    else if (player->Walk.Active() && (targetSpeed < 0.1f || player->Run.Active()))
        player->Walk.ForceStop();

    // Checked after Walk, so when Run ends here Walk can start on the next frame at the earliest.
    if (player->Run.Active() &&
        (player->Stamina.Get() == 0 || player->MovementInput.Get().y < 0 || m_DesiredSpeed == 0))
        player->Run.ForceStop();

    if (m_EnableSliding) {
        // The normal plus down points out from the slope and downhill: at 40 degrees it is about
        // 0.64 sideways and -0.23 vertically. The slide builds up for as long as the ground stays
        // steep.
        if (slopeAngle > m_SlideLimit)
            m_SlideVelocity += (m_LastSurfaceNormal + Vector3::Down()) * (m_SlidingSpeed * dt);
        else
            m_SlideVelocity = Vector3::Lerp(m_SlideVelocity, Vector3::Zero(), kSlideDecay * dt);
        m_CurrentVelocity += m_SlideVelocity;
    }
    // Set last so that it overrides the vertical part of both the blend and the slide. The steady
    // downward press keeps the mover in contact with the ground on stairs and descending slopes.
    if (!player->Jump.Active()) m_CurrentVelocity.y = -m_AntiBumpFactor;
}

void CCDrivenController::UpdateFalling(float dt) {
    PlayerEventHandler* player = Player();
    // Clears the anti-bump press so the fall starts from zero; an active jump must keep its launch
    // speed.
    if (m_PreviouslyGrounded && !player->Jump.Active()) m_CurrentVelocity.y = 0;  // walked off an edge
    // Steering in the air follows this frame's input.
    CalculateDesiredVelocity();
    // Here the desired velocity acts as an acceleration: 4 m/s forward adds 4 × 5 × 0.15 = 3 m/s
    // per second. Without input nothing is added, and the horizontal speed carries on.
    m_CurrentVelocity += m_DesiredVelocity * (m_Acceleration * m_AirControl * dt);
    m_CurrentVelocity.y -= m_Gravity * dt;
}

// With the inventory open the desired velocity stays zero, so damping brings the body to rest on
// the ladder. The ladder is used unchecked, as Update calls this only when one is near.
void CCDrivenController::UpdateLadderMovement(float dt) {
    PlayerEventHandler* player = Player();
    const Vector2 input = Vector2::ClampMagnitude(player->MovementInput.Get(), 1);
    Vector3 desired;
    if (InventoryIsClosed()) {
        const Transform& ladder = *CurrentLadder();
        const Vector3 ladderForward = ladder.Forward(), ladderRight = ladder.Right(), ladderUp = ladder.Up();
        const Vector3 look = player->LookDirection.Get();
        const float facing = Vector3::Dot(ladderForward, look);
        // Pulling away means backing off while looking along the ladder's forward, or walking on
        // while looking against it. On the ground this steps off instead of climbing; otherwise
        // the push along the ladder's forward below would hold the player there.
        const bool pullingAway = (facing >= 0 && input.y < 0) || (facing < 0 && input.y > 0);
        if (m_Controller && m_Controller.Get()->IsGrounded() && pullingAway) {
            desired = GetTransform().Forward() * (input.y * kStepOffSpeed);
        } else {
            Vector3 side = ladderRight * (input.x * m_SpeedOnLadder / 2);
            // Keeps right input moving to the player's right when they look against the ladder's
            // forward.
            if (facing < 0) side = side * -1.0f;
            Vector3 move = look * (input.y * m_SpeedOnLadder) + side;
            // Turn the move about the ladder's right axis so that its part in the ladder's
            // plane runs straight up or down the ladder.
            const Vector3 inPlane = Vector3::ProjectOnPlane(move, ladderRight);
            // A zero vector has no direction to rotate from, as with no input or with side input
            // alone.
            if (inPlane.SqrMagnitude() > 0) {
                // The sign of the move's height picks up or down, so looking down and pressing
                // forward descends. The turn keeps the length: looking up 30 degrees gives (0.5
                // up, 0.87 ahead), which becomes 1 straight up.
                const Vector3 along = ladderUp * Mathf::Sign(move.y);
                move = Quaternion::FromToRotation(inPlane, along) * move;
            }
            // A constant push along the ladder's forward keeps the body against it while moving.
            if (input.x != 0 || input.y != 0) move += ladderForward;
            desired = move;
        }
    }
    m_DesiredVelocity = desired;
    m_CurrentVelocity = Blend(m_CurrentVelocity, desired, m_Acceleration, m_Damping, dt);
}

// Starting needs forward input, but UpdateMovement ends a run only on backward input, no input or
// empty stamina, so a run can turn into a pure sidestep.
bool CCDrivenController::TryStart_Run() {
    PlayerEventHandler* player = Player();
    const CharacterController* controller = m_Controller.Get();
    return m_EnableRunning && InventoryIsClosed() && player->MovementInput.Get().y > 0 &&
           player->Stamina.Get() > 0 && controller && controller->IsGrounded() && !player->Crouch.Active() &&
           !player->Aim.Active();
}

// More than a test: on success it has already put the launch speed into m_CurrentVelocity, so it
// must not be called just to ask whether a jump is possible.
bool CCDrivenController::TryStart_Jump() {
    PlayerEventHandler* player = Player();
    const CharacterController* controller = m_Controller.Get();
    if (!m_EnableJumping || player->Stamina.Get() <= 5 || !controller) return false;
    Transform* ladder = CurrentLadder();
    if (!controller->IsGrounded() && !ladder) return false;
    // Checked after the other conditions, so a jump refused by them leaves the player crouched.
    // Under a low ceiling standing up fails, and so does the jump.
    if (player->Crouch.Active() && !player->Crouch.TryStop()) return false;
    // Removes the anti-bump press or any climbing speed, which would otherwise alter the jump.
    m_CurrentVelocity.y = 0;
    if (ladder) {
        // A ladder jump only pushes off backwards, with no upward speed; gravity takes over once
        // the trigger is left.
        m_CurrentVelocity += ladder->Forward() * -m_JumpSpeedFromLadder;
        m_JumpedFrom = JumpedFrom::Ladder;
    } else {
        m_CurrentVelocity += Vector3::Up() * CalculateJumpSpeed(m_JumpHeight);
        m_JumpedFrom = JumpedFrom::Ground;
    }
    return true;
}

// The launch speed whose rise gravity uses up at exactly `height`: with gravity 20 and height 1 it
// is √40, about 6.3 m/s.
float CCDrivenController::CalculateJumpSpeed(float height) const {
    return std::sqrt(2 * m_Gravity * height);
}

bool CCDrivenController::TryStart_Crouch() {
    PlayerEventHandler* player = Player();
    const CharacterController* controller = m_Controller.Get();
    if (!m_EnableCrouching || OnLadder() || !controller) return false;
    // The wait equals the duration of the height change, so one change can finish before the next
    // is accepted.
    if (!(Time::Now() - m_LastTimeToggledCrouching > m_CrouchDuration)) return false;
    if (!controller->IsGrounded() || player->Run.Active()) return false;
    StopRoutine(kHeightRoutine);
    StartRoutine(C_SetHeight(m_CrouchHeight), kHeightRoutine);
    m_LastTimeToggledCrouching = Time::Now();
    return true;
}

// Needs no ground, unlike starting, so the player can also stand up in the air or on reaching a
// ladder. The cast covers just the height to be regained: 1 m when going from 1 to 2.
bool CCDrivenController::TryStop_Crouch() {
    if (!(Time::Now() - m_LastTimeToggledCrouching > m_CrouchDuration)) return false;
    if (CheckForObstacles(true, std::fabs(m_CrouchHeight - m_UncrouchedHeight))) return false;
    StopRoutine(kHeightRoutine);
    StartRoutine(C_SetHeight(m_UncrouchedHeight), kHeightRoutine);
    m_LastTimeToggledCrouching = Time::Now();
    return true;
}

Routine CCDrivenController::C_SetHeight(float targetHeight) {
    const CharacterController* start = m_Controller.Get();
    if (!start) co_return;
    // The lower bound avoids dividing by zero when the configured duration is 0; the change then
    // completes almost at once.
    const float duration = std::max(m_CrouchDuration, 1e-4f);
    const float speed = std::fabs(targetHeight - start->Height()) / duration;
    while (CharacterController* controller = m_Controller.Get()) {
        // Exact comparison works because MoveTowards ends on the target itself without
        // overshooting.
        if (controller->Height() == targetHeight) break;
        co_await NextFrame{};
        // Fetched again because the mover may have been destroyed while the routine was waiting.
        if (!(controller = m_Controller.Get())) break;
        controller->SetHeight(Mathf::MoveTowards(controller->Height(), targetHeight, speed * Time::Delta()));
        // Holding the centre at half the height keeps the feet in place, so crouching lowers the
        // head. CheckForObstacles relies on this when it takes the position as the feet.
        controller->SetCenter(Vector3::Up() * (controller->Height() / 2));
    }
}

bool CCDrivenController::CheckForObstacles(bool checkAbove, float maxDistance) const {
    RaycastHit hit;
    return CheckForObstacles(checkAbove, maxDistance, hit);
}

bool CCDrivenController::CheckForObstacles(bool checkAbove, float maxDistance, RaycastHit& hit) const {
    const CharacterController* controller = m_Controller.Get();
    if (!controller) return false;
    const Vector3 feet = GetTransform().Position();
    const Vector3 origin = checkAbove ? feet + Vector3::Up() * controller->Height() : feet;
    // Triggers are ignored, so a ladder volume overhead does not count as a ceiling.
    return Physics::SphereCast(origin, controller->Radius(), checkAbove ? Vector3::Up() : Vector3::Down(),
                               hit, maxDistance, Layers::kAll, TriggerRule::Ignore);
}

// The normal kept here is what the next ground step uses for slope speed and sliding. Loose bodies
// are pushed in proportion to the mover's speed: 60 × 4 = 240 at 4 m/s, tilted slightly upwards.
// Kinematic bodies are left alone, since forces do not move them.
void CCDrivenController::OnControllerColliderHit(const ControllerColliderHit& hit) {
    m_LastSurfaceNormal = hit.normal;
    Rigidbody* body = hit.rigidbody;
    if (!body || body->IsKinematic()) return;
    const CharacterController* controller = m_Controller.Get();
    const float speed = controller ? controller->Velocity().Magnitude() : 0;
    body->AddForceAtPosition((hit.moveDirection + Vector3::Up() * kPushLift) * (m_PushForce * speed),
                             hit.point, ForceMode::Force);
}

void CCDrivenController::OnTriggerEnter(Collider& other) {
    if (!other.GameObject().CompareTag(kLadderTag)) return;
    if (PlayerEventHandler* player = Player())
        player->NearLadders.push_back(Handle<SceneObject>(&other.GameObject()));
}

void CCDrivenController::OnTriggerExit(Collider& other) {
    PlayerEventHandler* player = Player();
    if (!player || !other.GameObject().CompareTag(kLadderTag)) return;
    // Only one entry is removed per exit, matching the one added per enter.
    auto& ladders = player->NearLadders;
    const auto found = std::find_if(ladders.begin(), ladders.end(), [&](const Handle<SceneObject>& h) {
        return h.Get() == &other.GameObject();
    });
    if (found != ladders.end()) ladders.erase(found);
    // Ladders destroyed while the player stood in them leave empty handles behind.
    std::erase_if(ladders, [](const Handle<SceneObject>& h) { return !h; });
}

void CCDrivenController::Warp(const Vector3& position) {
    GetTransform().SetPosition(position);
    // All three are cleared so that neither the next move nor a leftover slide carries the body
    // away from the new place.
    m_CurrentVelocity = m_SlideVelocity = m_DesiredVelocity = Vector3::Zero();
}

}  // namespace cw
