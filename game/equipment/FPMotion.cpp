/*
 * Builds the pivot's local pose each frame from layers: sway from the look input, bobs from
 * movement and landing, and one pose offset chosen by the player's state. Awake prepares the
 * hierarchy and subscribes to the held object's draw and holster and to the player's landing.
 * Those messages only set state or start a routine; Update is where everything is combined and
 * written.
 */
#include "game/equipment/FPMotion.h"

#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/equipment/FPObject.h"
#include "game/equipment/FPWeaponBase.h"
#include "game/items/InventoryController.h"

namespace cw {

void FPMotion::Awake() {
    FPObject* object = GameObject().GetComponent<FPObject>();
    m_Object = Handle<FPObject>(object);
    m_Weapon = Handle<FPWeaponBase>(dynamic_cast<FPWeaponBase*>(object));
    if (object) {
        object->Draw.AddListener(Message<>::Listener::Bind<&FPMotion::On_Draw>(this));
        object->Holster.AddListener(Message<>::Listener::Bind<&FPMotion::On_Holster>(this));
    }
    SetupTransforms();
    if (PlayerEventHandler* player = Player())
        player->Land.AddListener(Message<float>::Listener::Bind<&FPMotion::On_Land>(this));
}

void FPMotion::SetupTransforms() {
    SceneObject* pivot = m_Pivot.Get();
    if (!pivot) return;
    SceneObject& root = GameObject().GetScene().CreateObject(std::string(kRootName));
    root.GetTransform().SetParent(&GetTransform(), true);
    // The root takes over the pivot's place before the pivot goes under it. A zero local pose then
    // means the pivot's resting place, which lets Update overwrite that pose freely.
    root.GetTransform().SetPositionAndRotation(pivot->GetTransform().Position(),
                                               pivot->GetTransform().Rotation());
    pivot->GetTransform().SetParent(&root.GetTransform(), true);
    if (SceneObject* model = m_Model.Get()) model->GetTransform().SetParent(&pivot->GetTransform(), true);
}

void FPMotion::On_Draw() {
    // The idle pose is reset and made current directly, without TryChangeOffset, so a draw does
    // not blend on from the pose the object was holstered in.
    m_IdleOffset.Reset();
    m_HolsterActive = false;
    m_CurrentOffset = &m_IdleOffset;
}

void FPMotion::On_Holster() {
    m_HolsterActive = true;
}

void FPMotion::On_Land(const float& landSpeed) {
    const FPObject* object = m_Object.Get();
    if (!object || !object->IsEnabled() || !GameObject().ActiveInHierarchy()) return;
    // With the default 12, landing at 6 m/s gives 0.5. Nothing is clamped here, so 18 m/s gives
    // 1.5.
    StartRoutine(m_LandBob.DoBobCycle(landSpeed / m_MaxLandSpeed), "DoBobCycle");
}

bool FPMotion::TooClose(const PlayerEventHandler& player) const {
    const FPWeaponBase* weapon = m_Weapon.Get();
    if (!weapon || weapon->m_UseWhileNearObjects || !player.IsCloseToAnObject.Get()) return false;
    const RaycastDataPtr& ray = player.RaycastData.Get();
    const SceneObject* hit = ray ? ray->HitObject.Get() : nullptr;
    // Being close with no known object under the ray still counts as too close; only hitboxes and
    // ladders are exempt.
    if (!hit) return true;
    return hit->Layer() != Layers::NameToLayer("Hitbox") && !hit->CompareTag("Ladder");
}

void FPMotion::Update() {
    SceneObject* pivotObject = m_Pivot.Get();
    PlayerEventHandler* player = Player();
    if (!pivotObject || !player) return;
    const float dt = Time::Delta();
    Transform& pivot = pivotObject->GetTransform();

    const InventoryController* inventory = InventoryController::Instance();
    const bool inventoryClosed = !inventory || inventory->IsClosed();
    // An open inventory feeds zero look into the sways, which still advance, so moving the mouse
    // over the menu does not swing the object.
    const Vector2 look = inventoryClosed ? player->LookInput.Get() : Vector2{0, 0};
    m_MovementSway.CalculateSway(-look, dt);
    // The axes swap because sideways look must turn the object about its vertical axis: a look of
    // (2, 0) gives (-2, 0) for the movement sway and (0, -2) for the rotation sway.
    m_RotationSway.CalculateSway(Vector2{look.y, -look.x}, dt);

    Vector3 position{m_MovementSway.Value.x, m_MovementSway.Value.y, 0};
    Quaternion rotation = Quaternion::Euler(m_RotationSway.Value.x, m_RotationSway.Value.y, 0);

    // Every bob advances every frame, either bobbing or cooling down.
    const float speed = player->Velocity.Get().Magnitude();
    const bool aiming = player->Aim.Active();
    Vector3 bob{0, 0, 0};
    bob += speed > 1 && aiming ? m_AimBob.CalculateBob(speed, dt) : m_AimBob.Cooldown(dt);
    bob += player->Walk.Active() && !aiming ? m_WalkBob.CalculateBob(speed, dt) : m_WalkBob.Cooldown(dt);
    bob += player->Run.Active() ? m_RunBob.CalculateBob(speed, dt) : m_RunBob.Cooldown(dt);
    position += bob;
    position += Vector3::Up() * m_LandBob.Value;

    // The first matching state wins, so a running player pressed against a wall gets the too-close
    // pose, and one who jumps while running keeps the run pose. The jump pose remains for being
    // airborne with no other state applying.
    TransformOffset* target = &m_JumpOffset;
    if (m_HolsterActive)
        target = &m_IdleOffset;
    else if (!player->NearLadders.empty())
        target = &m_OnLadderOffset;
    else if (TooClose(*player))
        target = &m_TooCloseOffset;
    else if (player->Run.Active())
        target = &m_RunOffset;
    else if (aiming)
        target = &m_AimOffset;
    else if (player->IsGrounded.Get())
        target = &m_IdleOffset;
    TryChangeOffset(*target);

    Vector3 offsetPosition;
    Quaternion offsetRotation;
    m_CurrentOffset->Update(dt, offsetPosition, offsetRotation);
    pivot.SetLocalPosition(position + offsetPosition);
    pivot.SetLocalRotation(rotation * offsetRotation);
}

void FPMotion::TryChangeOffset(TransformOffset& offset) {
    // Update calls this every frame, so the handover must happen only when the pose really
    // changes. The new pose takes over from the old one before the pointer moves, while the old
    // one can still be reached.
    if (&offset == m_CurrentOffset) return;
    offset.ContinueFrom(*m_CurrentOffset);
    m_CurrentOffset = &offset;
}

}  // namespace cw
