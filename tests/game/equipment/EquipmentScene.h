#pragma once
// A player with an equipment manager and three held objects: a melee "Stone Axe" with a
// small swing controller (a "Hit" swing whose strike event comes 0.2 s in), a "Torch" with
// its light and flame, and a plain "Book". The world camera sits under the player; the
// inventory controller is there so that its state gates attacks.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/PlayerEventHandler.h"
#include "game/equipment/FPManager.h"
#include "game/equipment/FPMelee.h"
#include "game/equipment/FPMeleeAnimator.h"
#include "game/equipment/FPMeleeEventHandler.h"
#include "game/equipment/FPTorch.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemDatabase.h"
#include "tests/game/items/ItemTestData.h"
#include "tests/support/EngineFixture.h"

namespace cw::test {

/// A firearm stand-in: aims with a zoom and counts its attacks.
class TestGun : public FPWeaponBase {
public:
    bool TryAttackOnce(Camera*) override { return ++shots, true; }
    bool ZoomsWhileAiming() const override { return true; }
    int shots = 0;
};

/// The controller a melee weapon needs: draw, holster, idle and a swing with its events.
inline AnimatorControllerPtr SwingController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddFloat("Draw Speed", 1)
        .AddFloat("Holster Speed", 1)
        .AddFloat("Hit Speed", 1)
        .AddFloat("Miss Speed", 1);
    c->AddTrigger("Draw").AddTrigger("Holster").AddTrigger("Hit").AddTrigger("Miss");
    AnimatorLayer& base = c->AddLayer("Base");
    base.AddState("Idle", 1, true);
    base.AddState("Draw", 0.2f).AddTransition("Idle").ExitTime(1);
    base.AddState("Holster", 0.2f);
    AnimatorState& hit = base.AddState("Hit", 0.5f);
    hit.speedParameter = "Hit Speed";
    hit.AddEvent(0.2f, "On_Hit");
    hit.AddTransition("Idle").ExitTime(1);
    auto swing = std::make_shared<TransformClip>();
    swing->AddKey(0, {0, 0, 0}, {0, 0, 0})
        .AddKey(0.2f, {0, 0.1f, 0}, {40, 0, 0})
        .AddKey(0.5f, {0, 0, 0}, {0, 0, 0});
    hit.clip = swing;
    base.AddState("Miss", 0.5f).AddEvent(0.1f, "On_Woosh").AddTransition("Idle").ExitTime(1);
    base.states[0].AddTransition("Hit").When(AnimatorConditionMode::If, "Hit");
    base.states[0].AddTransition("Miss").When(AnimatorConditionMode::If, "Miss");
    base.AddAnyStateTransition("Draw").When(AnimatorConditionMode::If, "Draw");
    base.AddAnyStateTransition("Holster").When(AnimatorConditionMode::If, "Holster");
    return c;
}

class EquipmentScene : public EngineFixture {
protected:
    void BuildPlayer() {
        engine->Build([&] {
            SceneObject& owner = Make("Inventory Controller");
            inventory = &owner.AddComponent<InventoryController>();
            inventory->m_ItemDatabase = std::make_shared<ItemDatabase>();

            player = &Make("Player");
            hub = &player->AddComponent<PlayerEventHandler>();
            SceneObject& eye = Make("World Camera", &player->GetTransform());
            world = &eye.AddComponent<Camera>();
            world->SetFieldOfView(75);
            SceneObject& fpEye = Make("First Person Camera", &eye.GetTransform());
            fpCamera = &fpEye.AddComponent<Camera>();
            SceneObject& equipment = Make("Equipment", &fpEye.GetTransform());

            SceneObject& axeObject = Make("Stone Axe", &equipment.GetTransform());
            axe = &axeObject.AddComponent<FPMelee>();
            axe->m_ObjectName = "Stone Axe";
            axe->m_TargetFOV = 50;
            axe->m_MaxReach = 2;
            handler = &axeObject.AddComponent<FPMeleeEventHandler>();
            axe->m_EventHandler = Handle<FPMeleeEventHandler>(handler);
            model = &Make("Model", &axeObject.GetTransform());
            animator = &axeObject.AddComponent<Animator>(SwingController());
            animator->SetPoseTarget(&model->GetTransform());
            FPMeleeAnimator& companion = axeObject.AddComponent<FPMeleeAnimator>();
            companion.m_Animator = Handle<Animator>(animator);

            SceneObject& torchObject = Make("Torch", &equipment.GetTransform());
            torch = &torchObject.AddComponent<FPTorch>();
            torch->m_ObjectName = "Torch";
            light = &Make("Light", &torchObject.GetTransform()).AddComponent<Light>();
            light->SetIntensity(0);
            light->SetRange(0);
            torch->m_Light = Handle<Light>(light);
            flame = &Make("Flame", &torchObject.GetTransform()).AddComponent<ParticleSystem>();
            flame->m_PlayOnAwake = false;
            torch->m_MainSystem = Handle<ParticleSystem>(flame);

            SceneObject& bookObject = Make("Book", &equipment.GetTransform());
            book = &bookObject.AddComponent<FPObject>();
            book->m_ObjectName = "Book";

            SceneObject& gunObject = Make("Pistol", &equipment.GetTransform());
            gun = &gunObject.AddComponent<TestGun>();
            gun->m_ObjectName = "Pistol";

            manager = &equipment.AddComponent<FPManager>();
            manager->m_WorldCamera = Handle<Camera>(world);
            manager->m_FPCamera = Handle<Camera>(fpCamera);
        });
    }

    /// An item named `name`; with a durability when `durability` is not negative.
    static SavableItemPtr Item(const std::string& name, float durability = -1) {
        PropertyValueList properties;
        if (durability >= 0) properties.push_back(Durability(durability));
        return std::make_shared<SavableItem>(Def(name, 1, "Tools", std::move(properties)), 1);
    }

    /// Asks the hub for `item` and plays frames until the draw is due and done.
    void Equip(const SavableItemPtr& item, bool instantly = true) {
        ASSERT_TRUE(hub->ChangeEquippedItem.Try(item, instantly));
        Seconds(instantly ? kFrame : manager->m_HolsterTime + 2 * kFrame);
    }

    /// Plays frames for `seconds` of game time.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.999f)); }

    /// Plays frames until attacks are allowed after the last draw.
    void PastDrawTime() { Seconds(manager->m_DrawTime + 2 * kFrame); }

    InventoryController* inventory = nullptr;
    SceneObject* player = nullptr;
    PlayerEventHandler* hub = nullptr;
    Camera* world = nullptr;
    Camera* fpCamera = nullptr;
    FPManager* manager = nullptr;
    FPMelee* axe = nullptr;
    FPMeleeEventHandler* handler = nullptr;
    SceneObject* model = nullptr;
    Animator* animator = nullptr;
    FPTorch* torch = nullptr;
    Light* light = nullptr;
    ParticleSystem* flame = nullptr;
    FPObject* book = nullptr;
    TestGun* gun = nullptr;
};

}  // namespace cw::test
