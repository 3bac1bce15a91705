/*
 * Turns presses of the attack control into shots and keeps the drawn item's magazine up to date.
 * Both attack calls meet in TryAttackOnce, which checks time, reload and rounds, then calls Shoot
 * or starts C_DoBurst. Shoot takes the round, casts the rays, sends m_Attack, wears the item and
 * announces the gunshot. TryReload just checks and starts C_Reload, which moves the rounds once
 * its wait is over. On_Draw has to come before the first shot, because it works out the time
 * between shots.
 */
#include "game/equipment/FPHitscan.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/AudioUtils.h"
#include "game/core/GameController.h"
#include "game/core/HealthEventData.h"
#include "game/core/IDamageable.h"
#include "game/core/PlayerEventHandler.h"
#include "game/equipment/FPHitscanEventHandler.h"
#include "game/equipment/ItemWear.h"
#include "game/items/InventoryController.h"
#include "game/player/InputManager.h"
#include "game/player/surfaces/SurfaceDatabase.h"

namespace cw {

namespace {

// Small enough that a decal never flickers into the surface it marks.
constexpr float kDecalLift = 0.01f;

// Null when there is no item, no such property or a property of another type. The callers take
// null as a weapon that fires without counting rounds and cannot be reloaded.
ItemProperty::Value* Magazine(const SavableItemPtr& item) {
    ItemProperty::Value* value = item ? item->GetPropertyValue(FPHitscan::kMagazineProperty) : nullptr;
    return value && value->PayloadType() == ItemProperty::Type::IntRange ? value : nullptr;
}

}  // namespace

void FPHitscan::On_Draw(const SavableItemPtr& item) {
    FPWeaponBase::On_Draw(item);
    // A second pass would add the animation event listener again and eject two cases per event. It
    // also means that changes to the timing fields after the first draw have no effect.
    if (m_SetUp) return;
    m_SetUp = true;
    // By default 0.3 s over 3 shots gives 0.1 s between them. The check keeps a burst length of
    // zero out of the division.
    m_BurstWait = m_BurstLength > 0 ? m_BurstDuration / static_cast<float>(m_BurstLength) : 0;
    switch (m_FireMode) {
        case ET::FireMode::SemiAuto:
            m_MinTimeBetweenShots = m_FireDuration;
            break;
        case ET::FireMode::Burst:
            // Counted from the first shot of a burst, so the burst's own length is part of it: 0.3
            // + 0.35 = 0.65 s by default. A held control then starts the next burst after the last
            // one has ended.
            m_MinTimeBetweenShots = m_BurstDuration + m_BurstPause;
            break;
        case ET::FireMode::FullAuto:
            // 450 rounds per minute give 60 / 450, about 0.133 s between shots. A rate of zero
            // leaves no wait at all.
            m_MinTimeBetweenShots = m_RoundsPerMinute > 0 ? 60.0f / static_cast<float>(m_RoundsPerMinute) : 0;
            break;
    }
    if (m_ShellSpawnMethod == ShellSpawnMethod::OnAnimationEvent)
        if (FPHitscanEventHandler* handler = m_AnimEventHandler.Get())
            handler->AnimEvent_SpawnObject.AddListener(
                Message<std::string>::Listener::Bind<&FPHitscan::On_AnimEvent_SpawnObject>(this));
}

void FPHitscan::On_Holster() {
    // A reload cut short loads nothing and takes nothing.
    StopRoutine("C_Reload");
    // The stopped routine never reaches the line that clears this flag. Left set, it would block
    // both firing and reloading after the next draw.
    m_Reloading = false;
    FPWeaponBase::On_Holster();
}

void FPHitscan::Update() {
    if (!IsEnabled()) return;
    const InputManager* input = GameController::InputManager();
    const InventoryController* inventory = InventoryController::Instance();
    // An open inventory keeps the reload control from acting. With no inventory at all the control
    // still works, which a gun with an empty m_AmmoItem needs.
    if (input && (!inventory || inventory->IsClosed()) && input->GetButtonDown("Reload")) TryReload();
}

bool FPHitscan::TryAttackOnce(Camera* camera) {
    if (Time::Now() < m_NextTimeCanFire || !IsEnabled() || m_Reloading) return false;
    if (!HasRound()) {
        // A dry pull loads the gun when the inventory has rounds.
        TryReload();
        return false;
    }
    m_NextTimeCanFire = Time::Now() + m_MinTimeBetweenShots;
    if (m_FireMode == ET::FireMode::Burst)
        StartRoutine(C_DoBurst(camera), "C_DoBurst");
    else
        Shoot(camera);
    return true;
}

bool FPHitscan::TryAttackContinuously(Camera* camera) {
    return m_FireMode == ET::FireMode::SemiAuto ? false : TryAttackOnce(camera);
}

Routine FPHitscan::C_DoBurst(Camera* camera) {
    // The hands can change items during a wait. Comparing with the item that began the burst keeps
    // the remaining shots from using up another item's rounds.
    const SavableItemPtr item = m_CorrespondingItem;
    for (int shot = 0; shot < m_BurstLength; ++shot) {
        // A burst ends early with its weapon: out of the hands, out of rounds, or used up.
        if (!IsEnabled() || m_CorrespondingItem != item || !HasRound()) co_return;
        Shoot(camera);
        // The last shot is followed by a wait too: a default burst fires at 0, 0.1 and 0.2 s and
        // ends at 0.3 s.
        co_await WaitForSeconds{m_BurstWait};
    }
}

void FPHitscan::Shoot(Camera* camera) {
    // The item fired now: a shot that wears it out must not reach what the hands hold next.
    const SavableItemPtr item = m_CorrespondingItem;
    // UseRound works on m_CorrespondingItem, so it runs before m_Attack and WearItem, after which
    // the hands may hold something else.
    UseRound();
    m_FireAudio.Play(ItemSelectionMethod::Randomly, m_AudioSource.Get(), 1);
    if (ParticleSystem* flash = m_MuzzleFlash.Get()) flash->Play(true);
    // One round pays for the whole loop: with m_RayCount at 8, eight rays deal their own damage
    // while the magazine drops by 1.
    for (int ray = 0; ray < m_RayCount; ++ray) DoHitscan(camera);
    m_Attack.Send();
    WearItem(Player(), item);
    if (AudioUtils* audio = GameController::Audio())
        audio->LastGunshot.Set(Gunshot(GetTransform().Position(), Handle<EntityEventHandler>(Player())));
}

void FPHitscan::DoHitscan(Camera* camera) {
    if (!camera) return;
    PlayerEventHandler* player = Player();
    const float spread = player && player->Aim.Active() ? m_AimSpread : m_NormalSpread;
    const Transform& eye = camera->GetTransform();
    const Ray centre = camera->ViewportPointToRay({0.5f, 0.5f, 0});
    // These are angles in degrees, not an offset. At a spread of 0.8, x and y each fall between
    // -0.8 and 0.8, and the eye turns them into world axes. For angles this small the result tilts
    // the ray up or down and sideways as the player sees it, whichever way the player faces.
    const Vector3 deflection =
        eye.TransformDirection({Random::Range(-spread, spread), Random::Range(-spread, spread), 0});
    const Vector3 direction = (Quaternion::Euler(deflection) * centre.direction).Normalized();

    RaycastHit hit;
    if (Physics::Raycast(centre.origin, direction, hit, m_MaxDistance, m_Mask, TriggerRule::Ignore)) {
        const float impulse = m_RayImpact.GetImpulseAtDistance(hit.distance, m_MaxDistance);
        const float damage = m_RayImpact.GetDamageAtDistance(hit.distance, m_MaxDistance);
        Collider* struck = hit.GetCollider();
        IDamageable* receiver = struck ? struck->GameObject().GetComponent<IDamageable>() : nullptr;
        // A receiver gets the impulse inside its damage data. The direct push is left to bodies
        // without one, so that a single hit is not applied twice.
        if (receiver) {
            HealthEventData data(-damage, Handle<EntityEventHandler>(player), hit.point, direction, impulse);
            data.AffectedCollider = struck;
            receiver->ReceiveDamage(data);
        } else if (Rigidbody* body = struck ? struck->AttachedRigidbody() : nullptr) {
            body->AddForceAtPosition(direction * impulse, hit.point, ForceMode::Impulse);
        }
        if (const auto& surfaces = GameController::SurfaceDatabase()) {
            if (SurfaceData* surface = surfaces->GetSurfaceData(hit)) {
                const Vector3 at = hit.point + hit.normal * kDecalLift;
                // Impact templates stand on their up axis.
                const Quaternion facing = Quaternion::FromToRotation(Vector3::Up(), hit.normal);
                surface->CreateBulletDecal(at, facing, struck ? &struck->GetTransform() : nullptr);
                surface->CreateBulletImpactFX(at, facing, nullptr);
                surface->PlaySound(ItemSelectionMethod::Randomly, SoundType::BulletImpact, 1, hit.point);
            }
        }
    }

    // This part runs after a miss as well, so a shot into the air still shows its tracer and
    // throws its case.
    Engine& engine = GameObject().GetScene().GetEngine();
    if (!m_Tracer.empty() && engine.HasTemplate(m_Tracer)) {
        const Transform& self = GetTransform();
        // The tracer starts at the weapon but is turned along the deflected ray, not along the
        // view, so it shows the spread of this very ray.
        engine.Instantiate(m_Tracer, self.Position() + self.TransformDirection(m_TracerOffset),
                           Quaternion::LookRotation(direction));
    }
    if (!m_ShellTemplate.empty() && m_ShellSpawnMethod == ShellSpawnMethod::Auto) SpawnShell();
}

void FPHitscan::SpawnShell() {
    Engine& engine = GameObject().GetScene().GetEngine();
    if (m_ShellTemplate.empty() || !engine.HasTemplate(m_ShellTemplate)) return;
    const SceneObject* rootObject = m_WeaponRoot.Get();
    const Transform& root = rootObject ? rootObject->GetTransform() : GetTransform();
    SceneObject* shell =
        engine.Instantiate(m_ShellTemplate, root.Position() + root.TransformDirection(m_ShellSpawnOffset),
                           Random::RotationUniform());
    Rigidbody* body = shell ? shell->GetComponent<Rigidbody>() : nullptr;
    if (!body) return;
    body->SetAngularVelocity({Random::Range(-m_ShellSpin, m_ShellSpin),
                              Random::Range(-m_ShellSpin, m_ShellSpin),
                              Random::Range(-m_ShellSpin, m_ShellSpin)});
    // The starting point follows the axes of m_WeaponRoot, while the throw follows the weapon's
    // own. Turning the root therefore moves where a case appears but not the direction it flies
    // in.
    body->SetVelocity(GetTransform().TransformDirection(m_ShellSpawnVelocity));
}

void FPHitscan::On_AnimEvent_SpawnObject(const std::string& name) {
    if (name == kShellEvent) SpawnShell();
}

int FPHitscan::RoundsLoaded() const {
    const ItemProperty::Value* magazine = Magazine(m_CorrespondingItem);
    return magazine ? magazine->IntRange().Current() : -1;
}

bool FPHitscan::HasRound() const {
    // The -1 of an item without a magazine passes this test, so such a weapon never runs dry.
    return RoundsLoaded() != 0;
}

void FPHitscan::UseRound() {
    ItemProperty::Value* magazine = Magazine(m_CorrespondingItem);
    if (!magazine) return;
    // This is a copy, so the change counts once SetValue stores it: 30 rounds become 29.
    ItemProperty::IntRange rounds = magazine->IntRange();
    rounds.SetCurrent(rounds.Current() - 1);
    magazine->SetValue(ItemProperty::Type::IntRange, rounds);
}

bool FPHitscan::TryReload() {
    if (!IsEnabled() || m_Reloading) return false;
    const ItemProperty::Value* magazine = Magazine(m_CorrespondingItem);
    if (!magazine || magazine->IntRange().Current() >= magazine->IntRange().Max()) return false;
    if (!m_AmmoItem.empty()) {
        const InventoryController* inventory = InventoryController::Instance();
        if (!inventory || inventory->GetItemCount(m_AmmoItem) <= 0) return false;
    }
    // Set before the routine starts and m_Reload goes out, so a listener that calls back finds the
    // gun busy. Until it is cleared, firing and further reloads are refused.
    m_Reloading = true;
    StartRoutine(C_Reload(m_CorrespondingItem), "C_Reload");
    m_Reload.Send();
    return true;
}

// The item is passed by value so that the routine keeps it across the wait and can tell whether
// the hands still hold the same one.
Routine FPHitscan::C_Reload(SavableItemPtr item) {
    co_await WaitForSeconds{m_ReloadDuration};
    // Cleared ahead of the early exits below; otherwise a reload that loads nothing would leave
    // the gun unable to fire.
    m_Reloading = false;
    ItemProperty::Value* magazine = Magazine(item);
    if (!magazine || !IsEnabled() || m_CorrespondingItem != item) co_return;
    ItemProperty::IntRange rounds = magazine->IntRange();
    // Worked out after the wait, since rounds and inventory may have changed in the meantime. With
    // a maximum of 30, 12 loaded and 10 in the inventory, 18 would fit but 10 are taken, which
    // gives 22. With an empty m_AmmoItem all 18 go in.
    int load = rounds.Max() - rounds.Current();
    if (!m_AmmoItem.empty()) {
        // Only what fits comes out of the inventory; the rest stays there.
        InventoryController* inventory = InventoryController::Instance();
        load = inventory ? std::min(load, inventory->GetItemCount(m_AmmoItem)) : 0;
        if (load <= 0) co_return;
        inventory->RemoveItems(m_AmmoItem, load);
    }
    rounds.SetCurrent(rounds.Current() + load);
    magazine->SetValue(ItemProperty::Type::IntRange, rounds);
}

}  // namespace cw
