/*
 * Aims, launches and pays for one arrow per shot. TryAttackOnce checks the aim, the waiting time
 * and the arrow stock, then SpawnArrow launches a clone and moves one arrow from the inventory
 * into the clone's pickup. The shot sets m_NextTimeCanShoot, and OnTryStart_Aim reads it to refuse
 * a new aim until that time has passed.
 */
#include "game/equipment/FPBow.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/PlayerEventHandler.h"
#include "game/equipment/ItemWear.h"
#include "game/equipment/ShaftedProjectile.h"
#include "game/items/IItemPickup.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemContainer.h"
#include "game/items/ItemHolder.h"
#include "game/items/Slot.h"

namespace cw {

// The ray starts at the eye but the shaft starts beside the launcher, so the shaft is turned from
// its own start towards the point the ray found. When nothing is hit, the target is the point
// maxDistance straight ahead, 50 units for a bow with the default setting.
ShaftedProjectile* LaunchShaft(Component& launcher, Camera& camera, const std::string& templateName,
                               const Vector3& offset, uint32_t mask, float maxDistance,
                               EntityEventHandler* hub) {
    const Ray ray = camera.ViewportPointToRay({0.5f, 0.5f, 0});
    const Transform& eye = camera.GetTransform();
    RaycastHit hit;
    const Vector3 target = Physics::Raycast(ray, hit, maxDistance, mask, TriggerRule::Ignore)
                               ? hit.point
                               : eye.Position() + eye.Forward() * maxDistance;
    const Vector3 spawn = launcher.GetTransform().Position() + eye.TransformVector(offset);
    const Vector3 toTarget = target - spawn;
    // A target within 0.0001 units of the start (1e-8 squared) gives no usable direction to look
    // along, so the eye's rotation is used instead.
    const Quaternion rotation =
        toTarget.SqrMagnitude() > 1e-8f ? Quaternion::LookRotation(toTarget.Normalized()) : eye.Rotation();
    SceneObject* clone =
        launcher.GameObject().GetScene().GetEngine().Instantiate(templateName, spawn, rotation);
    ShaftedProjectile* projectile = clone ? clone->GetComponent<ShaftedProjectile>() : nullptr;
    if (projectile) projectile->Launch(hub);
    return projectile;
}

void FPBow::Awake() {
    FPWeaponBase::Awake();
    if (PlayerEventHandler* player = Player())
        player->Aim.AddStartTryer(TryerDelegate::Bind<&FPBow::OnTryStart_Aim>(this));
}

bool FPBow::OnTryStart_Aim() {
    // The tryer stays registered while the bow is put away. A disabled bow therefore answers true,
    // or its waiting time would block aiming with another weapon.
    if (Time::Now() <= m_NextTimeCanShoot) return !IsEnabled();
    if (IsEnabled()) m_StretchAudio.Play(ItemSelectionMethod::Randomly, m_AudioSource.Get(), 1);
    return true;
}

bool FPBow::TryAttackOnce(Camera* camera) {
    PlayerEventHandler* player = Player();
    if (!player || !player->Aim.Active() || Time::Now() < m_NextTimeCanShoot) return false;
    if (!HasArrow()) return false;
    m_ReleaseAudio.Play(ItemSelectionMethod::Randomly, m_AudioSource.Get(), 1);
    SpawnArrow(camera);
    // Set before the aim stops and m_Attack goes out, so a listener that tries to aim again at
    // once is already refused. A shot at 10 s with the default of 1 allows the next after 11 s.
    m_NextTimeCanShoot = Time::Now() + m_MinTimeBetweenShots;
    player->Aim.ForceStop();
    m_Attack.Send();
    return true;
}

bool FPBow::HasArrow() const {
    if (m_ArrowItem.empty()) return true;
    const InventoryController* inventory = InventoryController::Instance();
    return inventory && inventory->GetItemCount(m_ArrowItem) > 0;
}

SavableItemPtr FPBow::TakeOneArrow() {
    InventoryController* inventory = InventoryController::Instance();
    const ItemContainer* container =
        inventory ? inventory->FindCollection(InventoryController::kInventoryName) : nullptr;
    if (!container) return nullptr;
    for (const Handle<Slot>& slot : container->Slots()) {
        ItemHolder* holder = slot ? slot->ItemHolder().get() : nullptr;
        if (!holder || !holder->HasItem() || holder->CurrentItem()->Name() != m_ArrowItem) continue;
        // The copy is made before the removal, since taking the last arrow may empty the holder. A
        // stack of 12 drops to 11, and the separate item of count 1 keeps the stack's property
        // values.
        const SavableItemPtr stack = holder->CurrentItem();
        const PropertyValueList values = SavableItem::CloneProperties(stack->CurrentPropertyValues());
        auto one = std::make_shared<SavableItem>(stack->ItemData(), 1, &values);
        int32_t took = 0;
        holder->RemoveFromStack(1, took);
        // When the holder gives nothing up, the copy is dropped; handing it out would add an arrow
        // that nobody paid for.
        return took > 0 ? one : nullptr;
    }
    return nullptr;
}

ShaftedProjectile* FPBow::SpawnArrow(Camera* camera) {
    if (m_ArrowTemplate.empty() || !GameObject().GetScene().GetEngine().HasTemplate(m_ArrowTemplate)) {
        Log::Error("[" + GameObject().Name() + std::string(kNoArrowTemplateError), GameObject().Name());
        return nullptr;
    }
    if (!camera) return nullptr;
    ShaftedProjectile* arrow =
        LaunchShaft(*this, *camera, m_ArrowTemplate, m_SpawnOffset, m_Mask, m_MaxDistance, Player());
    // The inventory is touched after the launch, so a clone that could not be made costs no arrow.
    if (arrow && !m_ArrowItem.empty()) {
        // The arrow lying in the world gives back the one that was shot, as it was.
        SavableItemPtr shot = TakeOneArrow();
        if (auto* pickup = arrow->GameObject().GetComponent<IItemPickup>(); pickup && shot)
            pickup->SetItemToAdd(std::move(shot));
    }
    WearItem(Player(), m_CorrespondingItem);
    return arrow;
}

}  // namespace cw
