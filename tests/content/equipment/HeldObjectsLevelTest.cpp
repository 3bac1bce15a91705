/*
 * Starts the real level and checks what the player holds: the objects under the first-person view,
 * the "equipped" entry of the composed snapshot, and the axe's swing. The fixture finds the
 * FPManager below the player. Tests put items in hand through the player's ChangeEquippedItem
 * action, let frames run, then read the object, light or model that results. The frames matter,
 * because the light and the swing are only compared after time has passed.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "content/InstallGame.h"
#include "content/equipment/HeldObjectAnimations.h"
#include "content/equipment/HeldObjects.h"
#include "engine/animation/Animator.h"
#include "engine/input/CommandRegistry.h"
#include "engine/input/SnapshotRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "game/core/GameController.h"
#include "game/equipment/FPManager.h"
#include "game/equipment/FPMelee.h"
#include "game/equipment/FPMeleeEventHandler.h"
#include "game/equipment/FPMotion.h"
#include "game/equipment/FPTorch.h"
#include "game/items/ItemDatabase.h"
#include "tests/support/LevelFixture.h"

namespace cw::test {
namespace {

class HeldObjectsLevel : public LevelFixture {
public:
    // A gtest ASSERT cannot be used in a constructor, so a missing player just leaves manager null
    // here. The tests assert on the player before they use either pointer.
    HeldObjectsLevel() {
        StartLevel();
        if (player) manager = player->GameObject().GetComponentInChildren<FPManager>();
    }
    // Builds a new item on each call. An unknown name marks the test as failed without stopping
    // it, and the message gives the name that was looked up.
    SavableItemPtr Item(const std::string& name) const {
        ItemDataPtr data;
        EXPECT_TRUE(game->Items()->FindItemByName(name, data)) << name;
        return std::make_shared<SavableItem>(data, 1);
    }
    // at() throws when the key is absent, so a snapshot without "equipped" fails the test instead
    // of passing for a null value.
    nlohmann::json Equipped() const {
        return nlohmann::json::parse(SnapshotRegistry::Compose(0, 0)).at("equipped");
    }
    // Rounds up to whole frames: a wait worth 4.2 frames runs 5, and one worth exactly 4 still
    // runs 4.
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.999f)); }
    void Woosh() { ++wooshes; }

    FPManager* manager = nullptr;
    int wooshes = 0;
};

// One held object per holdable item, each named after an item of the catalogue, on the
// first-person layer that only the first-person camera draws, with a sound controller.
TEST_F(HeldObjectsLevel, EveryHoldableItemHasItsHeldObjectUnderTheFirstPersonView) {
    ASSERT_NE(player, nullptr);
    ASSERT_NE(manager, nullptr);
    // Equal counts catch a spec that produced no object, which the loop below could not notice.
    EXPECT_EQ(manager->Objects().size(), HeldObjectSpecs().size());
    for (const Handle<FPObject>& handle : manager->Objects()) {
        const FPObject* object = handle.Get();
        ASSERT_NE(object, nullptr);
        ItemDataPtr data;
        EXPECT_TRUE(game->Items()->FindItemByName(object->m_ObjectName, data)) << object->m_ObjectName;
        EXPECT_EQ(object->GameObject().Layer(), kFirstPersonLayer) << object->m_ObjectName;
        // Only the start item the hotbar's first slot put in hand may show.
        const SavableItemPtr held = player->EquippedItem.Get();
        if (!held || held->Name() != object->m_ObjectName) {
            EXPECT_FALSE(object->GameObject().ActiveSelf()) << object->m_ObjectName;
        }
        EXPECT_NE(object->GameObject().GetComponent<FPMotion>(), nullptr) << object->m_ObjectName;
        const Animator* animator = object->GameObject().GetComponent<Animator>();
        ASSERT_NE(animator, nullptr) << object->m_ObjectName;
        EXPECT_TRUE(animator->Controller()->Validate().empty()) << object->m_ObjectName;
    }
    const Camera* world = GameController::WorldCamera();
    ASSERT_NE(world, nullptr);
    // The two mask checks differ on purpose: the world camera may draw other layers and must only
    // lack this bit, while the first-person camera must have this bit and no other.
    EXPECT_EQ(world->CullingMask() & Layers::Bit(kFirstPersonLayer), 0u);
    const Camera* view = manager->m_FPCamera.Get();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CullingMask(), Layers::Bit(kFirstPersonLayer));
    EXPECT_GT(view->Depth(), world->Depth());
}

TEST_F(HeldObjectsLevel, TheSnapshotNamesTheHeldItemOrSaysNull) {
    ASSERT_NE(player, nullptr);
    // Emptying the hands first makes the null result independent of the item the hotbar equips at
    // the start.
    ASSERT_TRUE(player->ChangeEquippedItem.Try(nullptr, true));
    EXPECT_TRUE(Equipped().is_null());
    ASSERT_TRUE(player->ChangeEquippedItem.Try(Item("Torch"), true));
    // No frame has run since the change, so the snapshot has to follow the equipped item at once.
    EXPECT_EQ(Equipped(), "Torch");
    Seconds(1);
    const FPTorch* torch = player->GameObject().GetComponentInChildren<FPTorch>();
    ASSERT_NE(torch, nullptr);
    ASSERT_NE(torch->m_Light.Get(), nullptr);
    EXPECT_GE(torch->m_Light->Intensity(), torch->m_LightIntensity) << "lit";
}

// In the level, with the level's own controller: the axe is drawn, swings when the attack
// is pressed, and the swing's model moves and its event reaches the melee event handler.
TEST_F(HeldObjectsLevel, TheAxeSwingsWithItsOwnAnimation) {
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->ChangeEquippedItem.Try(Item("Stone Axe"), true));
    Seconds(1);
    // The cast gives null both for an empty hand and for a held object that is no melee weapon, so
    // the next assert covers both.
    FPMelee* axe = dynamic_cast<FPMelee*>(manager->EquippedObject());
    ASSERT_NE(axe, nullptr);
    ASSERT_NE(axe->m_EventHandler.Get(), nullptr);
    // Bound only after the draw, so the count holds nothing but the swing's own events.
    axe->m_EventHandler->Woosh.AddListener(Message<>::Listener::Bind<&HeldObjectsLevel::Woosh>(this));
    const Transform* model = axe->GameObject().GetTransform().FindDescendant("Model");
    ASSERT_NE(model, nullptr);
    // Kept as a copy, since the model moves during the swing and both later distances are measured
    // from this pose.
    const Vector3 rest = model->LocalPosition();

    ASSERT_TRUE(player->AttackOnce.Try());
    // By the hit time the model must be clearly away from rest and the event must have come
    // exactly once; a doubled event would give 2 and fail.
    Seconds(kSwingHitTime);
    EXPECT_GT(Vector3::Distance(model->LocalPosition(), rest), 0.02f);
    EXPECT_EQ(wooshes, 1);
    // This wait comes on top of the hit time, so the total runs past the end of the swing before
    // the pose is compared again.
    Seconds(kSwingLength);
    EXPECT_LT(Vector3::Distance(model->LocalPosition(), rest), 0.01f) << "back at the idle pose";
}

}  // namespace
}  // namespace cw::test
