/*
 * Runs the player's hands as a small timed state machine. A change request records the new item at
 * once and sets deadlines; Update then puts the old object away and brings out the one whose name
 * matches. Attack and aim requests pass a series of vetoes first, and aiming also drives a
 * field-of-view routine and the movement speed factor. Awake has to run before any of this, since
 * it binds the tryers and fills the object list.
 */
#include "game/equipment/FPManager.h"

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/equipment/FPObject.h"
#include "game/equipment/FPWeaponBase.h"
#include "game/items/InventoryController.h"

namespace cw {

void FPManager::Awake() {
    PlayerEventHandler* player = Player();
    if (!player) return;
    player->ChangeEquippedItem.SetTryer(
        Attempt<SavableItemPtr, bool>::GenericTryerDelegate::Bind<&FPManager::Try_ChangeEquippedItem>(this));
    player->AttackOnce.SetTryer(Attempt<>::GenericTryerDelegate::Bind<&FPManager::TryAttackOnce>(this));
    player->AttackContinuously.SetTryer(
        Attempt<>::GenericTryerDelegate::Bind<&FPManager::TryAttackContinuously>(this));

    player->Aim.AddStartTryer(TryerDelegate::Bind<&FPManager::TryStart_Aim>(this));
    player->Aim.AddStopListener(Activity::Listener::Bind<&FPManager::OnStop_Aim>(this));
    player->Sleep.AddStopListener(Activity::Listener::Bind<&FPManager::OnStop_Sleep>(this));
    player->IsCloseToAnObject.AddChangeListener(
        Value<bool>::Listener::Bind<&FPManager::OnChanged_IsCloseToAnObject>(this));

    m_Objects.clear();
    for (FPObject* object : GameObject().GetComponentsInChildren<FPObject>(true)) {
        m_Objects.emplace_back(object);
        // Nothing is equipped yet, so the objects are put away with isCurrent false, which leaves
        // the equipped handles alone.
        object->On_Holster();
        TryDisableObject(&object->GameObject(), false);
    }
}

FPObject* FPManager::EquippedObject() const {
    return m_EquippedObject.Get();
}

FPWeaponBase* FPManager::EquippedWeapon() const {
    return m_EquippedWeapon.Get();
}

bool FPManager::Try_ChangeEquippedItem(SavableItemPtr& item, bool& instantly) {
    PlayerEventHandler* player = Player();
    if (!player) return false;
    // Instances are compared, not names: swapping to another item of the same name still goes
    // through the full holster and draw.
    if (player->EquippedItem.Get() == item) return true;  // the same instance: nothing to do

    const float now = Time::Now();
    FPObject* held = EquippedObject();
    m_WaitingToEquip = true;
    // With the default 0.5 s, a change at time 10 with an object in hand sets both deadlines to
    // 10.5. With empty hands, or instantly, the draw deadline is 10, and Update acts once the
    // clock has passed it.
    m_NextTimeCanEquip = now + (!instantly && held ? m_HolsterTime : 0.0f);
    if (held) {
        held->On_Holster();
        m_WaitingToDisable = true;
        m_NextTimeCanDisable = now + (instantly ? 0.0f : m_HolsterTime);
    }
    // The item is recorded before its object is out. TryEquipItem reads it only at the deadline,
    // so a second change during the wait simply replaces the item and moves the deadlines.
    player->EquippedItem.Set(item);
    return true;
}

void FPManager::Update() {
    const float now = Time::Now();
    // Putting away must come before drawing: both deadlines often fall in the same frame, and the
    // equipped handles still name the old object. In the reverse order the freshly drawn object
    // would be the one disabled and forgotten.
    if (m_WaitingToDisable && now > m_NextTimeCanDisable) {
        FPObject* held = EquippedObject();
        TryDisableObject(held ? &held->GameObject() : nullptr, true);
        m_WaitingToDisable = false;
    }
    if (m_WaitingToEquip && now > m_NextTimeCanEquip) {
        TryEquipItem();
        m_WaitingToEquip = false;
    }
}

void FPManager::TryEquipItem() {
    PlayerEventHandler* player = Player();
    if (!player) return;
    const SavableItemPtr item = player->EquippedItem.Get();
    if (!item) return;
    // The first object with a matching name wins, so names need to be unique among the held
    // objects.
    for (const Handle<FPObject>& handle : m_Objects) {
        FPObject* object = handle.Get();
        if (!object || object->m_ObjectName != item->Name()) continue;
        object->GameObject().SetActive(true);
        // On its very first activation a held object wakes and puts itself away: once more.
        if (!object->GameObject().ActiveSelf()) object->GameObject().SetActive(true);
        object->On_Draw(item);
        m_EquippedObject = Handle<FPObject>(object);
        m_EquippedWeapon = Handle<FPWeaponBase>(dynamic_cast<FPWeaponBase*>(object));
        if (Camera* camera = m_FPCamera.Get())
            camera->SetFieldOfView(static_cast<float>(object->m_TargetFOV));
        return;
    }
    // Items without a held object (resources) leave the hands empty.
}

void FPManager::TryDisableObject(SceneObject* object, bool isCurrent) {
    if (!object) return;
    // Switching the object on first lets one that was never active do its waking now, rather than
    // in the middle of its first draw.
    object->SetActive(true);
    object->SetActive(false);
    if (isCurrent) {
        m_EquippedObject = {};
        m_EquippedWeapon = {};
    }
}

bool FPManager::InventoryOpen() const {
    const InventoryController* inventory = InventoryController::Instance();
    return inventory && !inventory->IsClosed();
}

bool FPManager::OnTry_Attack(bool continuously) {
    PlayerEventHandler* player = Player();
    FPWeaponBase* weapon = EquippedWeapon();
    if (!player || !weapon) return false;
    if (player->IsCloseToAnObject.Get() && !weapon->m_UseWhileNearObjects) return false;
    if (!player->NearLadders.empty()) return false;
    if (player->Run.Active()) return false;
    if (InventoryOpen()) return false;
    // With the default 0.7 s, a draw at time 20 blocks attacks up to and including 20.7.
    if (Time::Now() <= weapon->LastDrawTime() + m_DrawTime) return false;
    Camera* camera = m_WorldCamera.Get();
    return continuously ? weapon->TryAttackContinuously(camera) : weapon->TryAttackOnce(camera);
}

bool FPManager::TryStart_Aim() {
    PlayerEventHandler* player = Player();
    if (!player) return false;
    FPWeaponBase* weapon = EquippedWeapon();
    if (!player->NearLadders.empty()) return false;
    // A held object that is not a weapon has no flag to permit it, so it cannot start aiming near
    // an object.
    if (player->IsCloseToAnObject.Get() && (!weapon || !weapon->m_UseWhileNearObjects)) return false;
    if (!EquippedObject()) return false;
    // Counted from the equip deadline, not the last draw, so a pending change blocks aiming too: a
    // change at time 10 with an object in hand gives 10.5, and aiming is refused through 11.2.
    if (Time::Now() <= m_NextTimeCanEquip + m_DrawTime) return false;
    if (InventoryOpen()) return false;
    if (player->Run.Active()) return false;

    // The view and speed change only after every check here has passed, so a refusal by this tryer
    // leaves both untouched.
    if (weapon && weapon->ZoomsWhileAiming()) StartSetFOV(m_AimFOV);
    player->MovementSpeedFactor.Set(m_AimSpeedMultiplier);
    return true;
}

void FPManager::OnStop_Aim() {
    // Runs for weapons that never zoomed as well; if the camera is already at the normal view, the
    // routine ends at once.
    StartSetFOV(m_NormalFOV);
    if (PlayerEventHandler* player = Player()) player->MovementSpeedFactor.Set(1);
}

// Drawing the object again repeats its Draw message and renews its draw time, so the attack delay
// applies after waking as well.
void FPManager::OnStop_Sleep() {
    FPObject* held = EquippedObject();
    PlayerEventHandler* player = Player();
    if (held && player) held->On_Draw(player->EquippedItem.Get());
}

// TryStart_Aim guards only new starts; this ends an aim already under way when the player comes
// too close. Moving away again does not resume it.
void FPManager::OnChanged_IsCloseToAnObject() {
    PlayerEventHandler* player = Player();
    FPWeaponBase* weapon = EquippedWeapon();
    if (!player || !weapon) return;
    if (player->IsCloseToAnObject.Get() && !weapon->m_UseWhileNearObjects && player->Aim.Active())
        player->Aim.ForceStop();
}

void FPManager::StartSetFOV(float target) {
    // Two routines running together would pull the camera towards different targets, so the
    // earlier one is stopped first.
    if (m_FOVSetter) StopRoutine(m_FOVSetter);
    m_FOVSetter = StartRoutine(C_SetFOV(target), "C_SetFOV");
}

Routine FPManager::C_SetFOV(float target) {
    for (;;) {
        Camera* camera = m_WorldCamera.Get();
        // The exact comparison works because MoveTowards lands on the target instead of
        // overshooting. At the default 30 degrees per second, going from 75 to 45 takes one
        // second.
        if (!camera || camera->FieldOfView() == target) co_return;
        camera->SetFieldOfView(
            Mathf::MoveTowards(camera->FieldOfView(), target, m_FOVSetSpeed * Time::Delta()));
        co_await NextFrame{};
    }
}

}  // namespace cw
