// The ranged weapons in the level, with their own controllers: aiming, shooting, throwing
// and reloading play their states, and the pistol's case leaves on the slide's event.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/equipment/FirearmTemplates.h"
#include "engine/animation/Animator.h"
#include "engine/core/NumberText.h"
#include "engine/scene/Engine.h"
#include "game/ai/AIBrain.h"
#include "game/ai/Patrol.h"
#include "game/core/AudioUtils.h"
#include "game/core/GameController.h"
#include "game/equipment/FPBow.h"
#include "game/equipment/FPBowAnimator.h"
#include "game/equipment/FPHitscan.h"
#include "game/equipment/FPHitscanAnimator.h"
#include "game/equipment/FPManager.h"
#include "game/equipment/FPSpear.h"
#include "game/equipment/FPSpearAnimator.h"
#include "game/equipment/ShaftedProjectile.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemContainer.h"
#include "game/items/ItemDatabase.h"
#include "game/items/ItemHolder.h"
#include "game/items/Slot.h"
#include "game/stations/ItemPickup.h"
#include "tests/support/LevelFixture.h"

namespace cw::test {
namespace {

// Each test puts a weapon in hand with Hold, drives it through the player's Aim and AttackOnce
// actions, and reads the result from the animator's states and parameters. Hold needs a non-null
// player, so the tests assert on it first.
class RangedLevel : public LevelFixture {
public:
    RangedLevel() {
        StartLevel();
        if (player) manager = player->GameObject().GetComponentInChildren<FPManager>();
    }
    // Puts a new `name` in the hands and waits out the draw; the held object's animator.
    Animator* Hold(const std::string& name) {
        ItemDataPtr data;
        EXPECT_TRUE(game->Items()->FindItemByName(name, data)) << name;
        EXPECT_TRUE(player->ChangeEquippedItem.Try(std::make_shared<SavableItem>(data, 1), true));
        Seconds(1);
        // Returns null when nothing ended up in hand or the object has no Animator; the tests that
        // need the animator assert on it.
        FPObject* object = manager->EquippedObject();
        return object ? object->GameObject().GetComponent<Animator>() : nullptr;
    }
    // Rounds up to whole frames, so that a short wait such as 0.05 seconds is not cut down to
    // nothing.
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.999f)); }
    // Looks at layer 0 only. During a transition the state being entered is the next one, not the
    // current one, so both are accepted and a check need not wait for the blend to end.
    static bool Plays(const Animator& animator, std::string_view state) {
        return animator.GetCurrentAnimatorStateInfo(0).IsName(state) ||
               animator.GetNextAnimatorStateInfo(0).IsName(state);
    }

    FPManager* manager = nullptr;
};

TEST_F(RangedLevel, TheBowIsDrawnWhileAimingAndLoosesWithItsRelease) {
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(Run("give Arrow 3").ok);
    Animator* animator = Hold("Bow");
    ASSERT_NE(animator, nullptr);
    EXPECT_FLOAT_EQ(animator->GetFloat(FPBowAnimator::kReleaseSpeed), 1);
    ASSERT_TRUE(player->Aim.TryStart());
    Seconds(0.2f);
    EXPECT_TRUE(animator->GetBool(FPBowAnimator::kAim));
    EXPECT_TRUE(Plays(*animator, "Aim"));
    // The test never stops the aim itself: the shot has to end it, which is why kAim must read
    // false a moment later.
    ASSERT_TRUE(player->AttackOnce.Try());
    Seconds(0.1f);
    EXPECT_FALSE(animator->GetBool(FPBowAnimator::kAim));
    EXPECT_TRUE(Plays(*animator, "Release"));
    EXPECT_EQ(engine->FindObjectsOfType<ShaftedProjectile>().size(), 1u);
    Seconds(1);
    EXPECT_TRUE(Plays(*animator, "Idle"));
}

// The arrow lying in the world gives back the arrow that was shot, with its own values.
TEST_F(RangedLevel, AShotArrowIsPickedUpAsTheArrowThatWasShot) {
    ASSERT_NE(player, nullptr);
    InventoryController* inventory = InventoryController::Instance();
    // Clears out arrows the player may already carry. Otherwise the search below could pick
    // another stack, and the count of 2 after the shot (3 given, 1 shot) would not hold.
    inventory->RemoveItems("Arrow", 1000);
    ASSERT_TRUE(Run("give Arrow 3").ok);
    SavableItemPtr stack;
    for (const Handle<Slot>& slot : inventory->FindCollection("Inventory")->Slots())
        if (slot && slot->ItemHolder()->HasItem() && slot->ItemHolder()->CurrentItem()->Name() == "Arrow")
            stack = slot->ItemHolder()->CurrentItem();
    ASSERT_NE(stack, nullptr);
    // Points into the stack itself, so SetValue changes the arrows about to be shot. The value 7
    // is what the arrow in the world must show later.
    ItemProperty::Value* worn = stack->GetPropertyValue("Durability");
    ASSERT_NE(worn, nullptr);
    worn->SetValue(ItemProperty::Type::Float, ItemProperty::Float(7, 10));

    Hold("Bow");
    ASSERT_TRUE(player->Aim.TryStart());
    // No frame runs from here to the checks below, so the shot must take the arrow from the
    // inventory and create the projectile within this call.
    ASSERT_TRUE(player->AttackOnce.Try());
    EXPECT_EQ(inventory->GetItemCount("Arrow"), 2);
    const std::vector<ShaftedProjectile*> arrows = engine->FindObjectsOfType<ShaftedProjectile>();
    ASSERT_EQ(arrows.size(), 1u);
    const ItemPickup* pickup = arrows[0]->GameObject().GetComponent<ItemPickup>();
    ASSERT_NE(pickup, nullptr);
    const SavableItemPtr& back = pickup->ItemToAdd();
    ASSERT_NE(back, nullptr);
    // The pickup must own a separate item. The stack still holds the two arrows left in the
    // inventory, so sharing it would tie the shot arrow to them and give a stack size other than
    // 1.
    EXPECT_NE(back, stack);
    EXPECT_EQ(back->Name(), "Arrow");
    EXPECT_EQ(back->CurrentInStack(), 1);
    EXPECT_FLOAT_EQ(back->GetPropertyValue("Durability")->Float().Current(), 7);
}

TEST_F(RangedLevel, TheSpearIsReadiedWhileAimingAndThrownWithItsThrow) {
    ASSERT_NE(player, nullptr);
    Animator* animator = Hold("Spear");
    ASSERT_NE(animator, nullptr);
    ASSERT_TRUE(player->Aim.TryStart());
    Seconds(0.2f);
    EXPECT_TRUE(Plays(*animator, "Ready"));
    // Giving up the aim must lead back to Idle without a throw, and the spear must then be ready
    // to aim again, which the second TryStart checks.
    player->Aim.ForceStop();
    Seconds(0.05f);
    EXPECT_FALSE(animator->GetBool(FPSpearAnimator::kReady));
    EXPECT_TRUE(Plays(*animator, "Idle"));
    ASSERT_TRUE(player->Aim.TryStart());
    Seconds(0.2f);
    ASSERT_TRUE(player->AttackOnce.Try());
    Seconds(0.1f);
    EXPECT_TRUE(Plays(*animator, "Throw"));
}

TEST_F(RangedLevel, ThePistolReloadsFromTheInventoryFiresAndEjectsItsCaseOnTheSlidesEvent) {
    ASSERT_NE(player, nullptr);
    const Vector3 start = player->GetTransform().Position();
    // Places the deer 15 units from the player along z, inside the radius of 20 that the search
    // for a listener uses below.
    ASSERT_TRUE(Run("spawn deer " + FormatFloat(start.x) + " 0 " + FormatFloat(start.z - 15)).ok);
    Animator* animator = Hold("Pistol");
    ASSERT_NE(animator, nullptr);
    auto* gun = dynamic_cast<FPHitscan*>(manager->EquippedObject());
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->RoundsLoaded(), 0) << "the catalogue's pistol comes empty";
    // With no ammunition carried, the refused shot must not start a reload either.
    EXPECT_FALSE(player->AttackOnce.Try());
    EXPECT_FALSE(gun->IsReloading()) << "nothing to load";

    // Later counts are taken relative to this one: 10 given and 8 loaded leave before + 2.
    const int before = InventoryController::Instance()->GetItemCount("Ammunition");
    ASSERT_TRUE(Run("give Ammunition 10").ok);
    // The attack still fails because the gun is empty, but with ammunition at hand the failed try
    // is what starts the reload.
    EXPECT_FALSE(player->AttackOnce.Try());
    ASSERT_TRUE(gun->IsReloading());
    Seconds(0.1f);
    EXPECT_TRUE(Plays(*animator, "Reload"));
    // Together with the 0.1 seconds above, this waits slightly longer than the reload lasts.
    Seconds(gun->m_ReloadDuration);
    EXPECT_EQ(gun->RoundsLoaded(), 8);
    EXPECT_EQ(InventoryController::Instance()->GetItemCount("Ammunition"), before + 2);

    ASSERT_TRUE(player->AttackOnce.Try());
    ASSERT_NE(GameController::Audio(), nullptr) << "the level's shared audio utility";
    EXPECT_TRUE(GameController::Audio()->LastGunshot.Get().IsShot());
    // The deer 15 m away heard it: the shot is where its patrol goes next.
    const Patrol* heard = nullptr;
    // Keeps only a brain near the player whose current action is a Patrol with a suspected target.
    // The cast gives null for other actions, so those are passed over. No frame has run since the
    // shot, so the animal must have taken in the noise during the attack call.
    for (const AIBrain* brain : engine->FindObjectsOfType<AIBrain>()) {
        if (Vector3::Distance(brain->GetTransform().Position(), start) > 20) continue;
        if (const auto* patrol = dynamic_cast<const Patrol*>(brain->CurrentAction());
            patrol && patrol->SuspectedTarget())
            heard = patrol;
    }
    ASSERT_NE(heard, nullptr);
    EXPECT_LT(Vector3::Distance(*heard->SuspectedTarget(), gun->GetTransform().Position()), 0.01f);
    // Has to be checked before the next frame runs: the case must not appear with the shot itself,
    // only once the Fire state has played for a moment.
    EXPECT_EQ(engine->Find(kPistolShellTemplate), nullptr) << "the case waits for the slide";
    Seconds(0.1f);
    EXPECT_TRUE(Plays(*animator, "Fire"));
    EXPECT_NE(engine->Find(kPistolShellTemplate), nullptr);
    ASSERT_TRUE(player->Aim.TryStart());
    Seconds(0.1f);
    EXPECT_TRUE(Plays(*animator, "Hold Pose"));
}

}  // namespace
}  // namespace cw::test
