// The inventory controller in a real scene: set-up of the named containers, the guarded
// state, adding and counting, equipment wear, death, and dropping into the world.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"
#include "game/items/InventoryController.h"
#include "tests/support/InventoryScene.h"

namespace cw::test {
namespace {

using State = ET::InventoryState;
using Items = InventoryItems;

// The item must carry a Durability property, because the look-up result is dereferenced without a
// check. The value is read live on each call, so a test can compare it before and after a hit.
float DurabilityOf(const SavableItemPtr& item) {
    return item->GetPropertyValue("Durability")->Float().Current();
}

// Listeners are bound to this object's address, so it has to stay in scope while the test sends.
// Holders are kept as plain addresses and compared by identity, never by what they hold.
struct Counter {
    int count = 0;
    std::vector<const ItemHolder*> holders;
    void On() { ++count; }
    void OnHolder(const ItemHolder& h) { holders.push_back(&h); }
};

class InventoryControllerTest : public InventoryScene {};

TEST_F(InventoryControllerTest, SetsUpTheNamedContainersWithItsOwnHolders) {
    // Four names have a container in the scene and "Back" has none, yet 4 + 1 = 5 holders are
    // expected below. A missing container costs an error in the log, not the holder.
    BuildScene({"Head", "Torso", "Legs", "Feet"}, {"Back"});
    EXPECT_EQ(Container("Inventory")->Slots().size(), 24u);
    EXPECT_EQ(Container("Hotbar")->Slots().size(), 6u);
    ASSERT_EQ(inventory->GetEquipmentHolders().size(), 5u);
    // Stops at 4 because the fifth entry, Back, has no container to look up.
    for (size_t i = 0; i < 4; ++i) {
        ItemContainer* c = Container(inventory->m_EquipmentList[i].c_str());
        ASSERT_EQ(c->Slots().size(), 1u);
        // The slot and the controller must share one holder object. With a copy, an item set
        // through the controller's list would not show in the slot.
        EXPECT_EQ(c->Slots()[0]->ItemHolder(), inventory->GetEquipmentHolders()[i]);
    }
    EXPECT_EQ(Container("Hotbar")->Slots()[5]->ItemHolder(), inventory->GetHotbarHolders()[5]);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No GUI collection with the name 'Back' was found!"));
    EXPECT_EQ(InventoryController::Instance(), inventory);
    EXPECT_TRUE(inventory->IsClosed());
}

TEST_F(InventoryControllerTest, WithoutADatabaseTheInventoryIsDisabled) {
    BuildScene({"Head"}, {}, {}, /*withDatabase=*/false);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No ItemDatabase specified, the inventory will be disabled!"));
    EXPECT_FALSE(inventory->Enabled());
    // Starts at 7 so that the 0 below proves the out value is written even when the call is
    // refused.
    int32_t added = 7;
    EXPECT_FALSE(inventory->AddItemToCollection("Wood", 3, "Inventory", added));
    EXPECT_EQ(added, 0);
    EXPECT_FALSE(inventory->TryRemoveItem(NewItem(Items::kWood)));
}

// --- state ---

TEST_F(InventoryControllerTest, StateChangesAreGuardedForHalfASecond) {
    BuildScene();
    // Within the first half second of game time every request is refused.
    Wait(0.3f);
    EXPECT_FALSE(inventory->SetState.Try(State::Normal));
    // The two waits add up to about 0.6 s, which is past the half second.
    Wait(0.3f);
    ASSERT_TRUE(inventory->SetState.Try(State::Normal));
    EXPECT_EQ(inventory->State.Get(), State::Normal);

    struct Case {
        float wait;
        bool accepted;
    };
    // Closing is guarded too; after each refusal the guard still counts from the last accepted change.
    for (const Case c : {Case{0.3f, false}, Case{0.3f, true}, Case{0.6f, true}}) {
        // Counted from the opening above, the first try comes at 0.3 s and is refused, the second
        // at 0.6 s and is accepted. If a refusal restarted the guard, the second would see only
        // 0.3 s and fail. The third counts from the second and has 0.6 s of its own.
        Wait(c.wait);
        // Asks for the opposite of the current state, so every try is a real change. Asking for
        // the same state again would succeed without changing anything and prove nothing about the
        // guard.
        const State next = inventory->IsClosed() ? State::Normal : State::Closed;
        EXPECT_EQ(inventory->SetState.Try(next), c.accepted) << "after " << c.wait;
    }
}

TEST_F(InventoryControllerTest, RepeatedStateSucceedsButNotifiesOnce) {
    BuildScene();
    Counter changes;
    inventory->State.AddChangeListener(Value<State>::Listener::Bind<&Counter::On>(&changes));
    Counter sounds;
    auto onSound = [&sounds](const ItemProperty::SoundClip&) { sounds.On(); };
    gui->SetSoundHook(GUIController::SoundHook::Bind(onSound));
    Wait(0.6f);
    EXPECT_TRUE(inventory->SetState.Try(State::Loot));
    // Steps past the guard, so the repeated request is judged as a repetition and not refused for
    // coming too early.
    Wait(0.6f);
    EXPECT_TRUE(inventory->SetState.Try(State::Loot));
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(sounds.count, 1);
}

TEST_F(InventoryControllerTest, AcceptedChangeClearsTheSelection) {
    BuildScene();
    SceneObject& selected = Make("Button");
    events->SetSelectedGameObject(&selected);
    // The selection is set before this wait and must last until the request; only an accepted
    // change may drop it.
    Wait(0.6f);
    ASSERT_TRUE(inventory->SetState.Try(State::Normal));
    EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr);
}

TEST_F(InventoryControllerTest, ARefusedChangeKeepsTheSelection) {
    BuildScene();
    SceneObject& selected = Make("Button");
    events->SetSelectedGameObject(&selected);
    // 0.3 s is still inside the guard, so the request fails. Clearing the selection has to come
    // after the guard check, or this refused request would lose it.
    Wait(0.3f);
    ASSERT_FALSE(inventory->SetState.Try(State::Normal));
    EXPECT_EQ(events->CurrentSelectedGameObject(), &selected);
}

TEST_F(InventoryControllerTest, StationAttemptsFailUntilTheirOwnersSetTryers) {
    BuildScene();
    EXPECT_FALSE(inventory->OpenFurnace.Try({}));
    EXPECT_FALSE(inventory->OpenCampfire.Try({}));
    EXPECT_FALSE(inventory->OpenLootContainer.Try({}));
    EXPECT_FALSE(inventory->OpenAnvil.Try({}));
    // Asks for the tryer itself, since a false from Try could also come from a tryer that
    // declines.
    EXPECT_FALSE(inventory->CraftItem.HasTryer());
}

TEST_F(InventoryControllerTest, DeathWithTheScreenClosedLeavesTheGuardAlone) {
    BuildScene();
    Wait(0.6f);
    ASSERT_TRUE(inventory->SetState.Try(State::Normal));
    Wait(0.6f);
    ASSERT_TRUE(inventory->SetState.Try(State::Closed));
    // Takes the time past the guard started by the closing above. From here only a change made by
    // the death could refuse the opening that follows.
    Wait(0.6f);
    // Closing again on death would count as a change and refuse the next opening.
    player->Death.Send();
    EXPECT_TRUE(inventory->SetState.Try(State::Normal));
}

TEST_F(InventoryControllerTest, DeathInsideTheGuardLeavesTheScreenOpenButStillEmptiesEverything) {
    BuildScene();
    HolderOf("Inventory", 0).SetItem(NewItem(Items::kWood, 3));
    Wait(0.6f);
    ASSERT_TRUE(inventory->SetState.Try(State::Normal));
    // Only 0.2 s after the opening, so the closing that death asks for is refused by the guard.
    // Emptying the holders must not depend on that request being accepted.
    Wait(0.2f);
    player->Death.Send();
    EXPECT_EQ(inventory->State.Get(), State::Normal);
    EXPECT_FALSE(HolderOf("Inventory", 0).HasItem());
}

// --- adding, counting, removing ---

TEST_F(InventoryControllerTest, AddsByIdNameAndSlot) {
    BuildScene();
    int32_t added = 0;
    // Of the 40, 8 are expected in the second slot, which leaves 32 for the first: a stack is
    // filled up before the next one begins, and the count covers both.
    EXPECT_TRUE(inventory->AddItemToCollection(Items::kWood, 40, "Inventory", added));
    EXPECT_EQ(added, 40);
    EXPECT_EQ(HolderOf("Inventory", 1).CurrentItem()->CurrentInStack(), 8);
    EXPECT_TRUE(inventory->AddItemToCollection("Arrow", 5, "Hotbar", added));
    EXPECT_EQ(HolderOf("Hotbar", 0).CurrentItem()->Name(), "Arrow");
    // In this overload the slot index comes after the amount. Index 4 is used although earlier
    // hotbar slots are free, so the item goes exactly where it was asked for.
    EXPECT_TRUE(inventory->AddItemToCollection(Items::kStone, 2, 4, "Hotbar", added));
    EXPECT_EQ(HolderOf("Hotbar", 4).CurrentItem()->Name(), "Stone");
    // The hotbar has six slots, 0 to 5, which makes 6 the first index outside.
    EXPECT_FALSE(inventory->AddItemToCollection(Items::kStone, 2, 6, "Hotbar", added));
    EXPECT_FALSE(inventory->AddItemToCollection("Gold", 1, "Inventory", added));
    EXPECT_FALSE(inventory->AddItemToCollection(99, 1, "Inventory", added));
    // The last successful add left 2 here, so the 0 shows that a failing call resets the count.
    EXPECT_EQ(added, 0);
}

TEST_F(InventoryControllerTest, UnknownCollectionIsWarnedAndAddsNothing) {
    BuildScene();
    int32_t added = 3;
    EXPECT_FALSE(inventory->AddItemToCollection("Wood", 1, "Backpack", added));
    EXPECT_EQ(added, 0);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "No collection with the name 'Backpack' was found! No item added."));
}

TEST_F(InventoryControllerTest, CountsAndRemovesOnTheInventoryOnly) {
    BuildScene();
    int32_t added = 0;
    inventory->AddItemToCollection("Wood", 5, "Inventory", added);
    inventory->AddItemToCollection("Wood", 7, "Hotbar", added);
    EXPECT_EQ(inventory->GetItemCount("Wood"), 5);
    // Names are matched with their case, so "wood" finds none of the 5.
    EXPECT_EQ(inventory->GetItemCount("wood"), 0);
    // Asks for more than the inventory has. The 5 there are removed and the missing 4 are not
    // taken from the hotbar, which keeps its 7.
    inventory->RemoveItems("Wood", 9);
    EXPECT_EQ(inventory->GetItemCount("Wood"), 0);
    EXPECT_EQ(Container("Hotbar")->GetItemCount("Wood"), 7);
}

TEST_F(InventoryControllerTest, TryRemoveItemFindsTheVeryItemInAnyContainer) {
    BuildScene();
    SavableItemPtr hat = NewItem(Items::kHat);
    // Equipment is used here so that the search has to go beyond the main inventory.
    inventory->GetEquipmentHolders()[0]->SetItem(hat);
    EXPECT_FALSE(inventory->TryRemoveItem(NewItem(Items::kHat)));  // same kind, other object
    EXPECT_TRUE(inventory->TryRemoveItem(hat));
    EXPECT_FALSE(inventory->GetEquipmentHolders()[0]->HasItem());
}

// --- equipment wear and death ---

TEST_F(InventoryControllerTest, EveryHitWearsEachPieceByOneAndDestroysWornOutOnes) {
    BuildScene();
    // Without vitals the health requests below would be refused, and a refused request causes no
    // wear.
    GiveVitals();
    SavableItemPtr hat = NewItem(Items::kHat), boots = NewItem(Items::kBoots),
                   axe = NewItem(Items::kStoneAxe);
    // One hit takes the hat from 1 to 0 and the boots from 5 to 4, so a single request shows both
    // a destroyed piece and a kept one.
    hat->GetPropertyValue("Durability")->SetValue(ItemProperty::Type::Float, ItemProperty::Float(1, 100));
    boots->GetPropertyValue("Durability")->SetValue(ItemProperty::Type::Float, ItemProperty::Float(5, 100));
    inventory->GetEquipmentHolders()[0]->SetItem(hat);
    inventory->GetEquipmentHolders()[3]->SetItem(boots);
    HolderOf("Inventory", 0).SetItem(axe);
    // Attached after the items are in place. Listening earlier would record the head holder when
    // the hat is put on, and the search below would pass without any wear.
    Counter changed;
    inventory->EquipmentChanged.AddListener(
        Message<ItemHolder>::Listener::Bind<&Counter::OnHolder>(&changed));

    ASSERT_TRUE(player->ChangeHealth.Try(HealthEventData(-40)));
    EXPECT_FALSE(inventory->GetEquipmentHolders()[0]->HasItem());
    EXPECT_FLOAT_EQ(DurabilityOf(boots), 4);
    EXPECT_FLOAT_EQ(DurabilityOf(axe), 100);  // only worn pieces wear
    // Looks only for the head holder among the recorded ones, so further notifications, such as
    // one for the boots, do not matter.
    EXPECT_NE(
        std::find(changed.holders.begin(), changed.holders.end(), inventory->GetEquipmentHolders()[0].get()),
        changed.holders.end());

    // A positive amount heals. It goes through like the hit did, but the boots must stay at 4.
    ASSERT_TRUE(player->ChangeHealth.Try(HealthEventData(25)));
    EXPECT_FLOAT_EQ(DurabilityOf(boots), 4);
}

TEST_F(InventoryControllerTest, OnlyHealthLossesThatWentThroughWear) {
    BuildScene();
    SavableItemPtr boots = NewItem(Items::kBoots);
    inventory->GetEquipmentHolders()[3]->SetItem(boots);
    // No vitals: the request is refused, so no hit happened.
    EXPECT_FALSE(player->ChangeHealth.Try(HealthEventData(-10)));
    // Static, so the callable outlives the test body while the player may still hold the binding.
    // It accepts every amount, which lets the test try values without vitals deciding on them.
    static auto any = [](HealthEventData&) { return true; };
    player->ChangeHealth.SetTryer(Attempt<HealthEventData>::GenericTryerDelegate::Bind(any));
    // An accepted change of 0 is no loss. The 100 read next covers this request and the refused
    // one before it.
    ASSERT_TRUE(player->ChangeHealth.Try(HealthEventData(0)));
    EXPECT_FLOAT_EQ(DurabilityOf(boots), 100);
    // A graze costs the same single point as a heavy blow.
    ASSERT_TRUE(player->ChangeHealth.Try(HealthEventData(-0.25f)));
    // Two accepted losses give 100 - 1 - 1 = 98, whatever their size.
    ASSERT_TRUE(player->ChangeHealth.Try(HealthEventData(-250)));
    EXPECT_FLOAT_EQ(DurabilityOf(boots), 98);
}

TEST_F(InventoryControllerTest, APieceWornBelowZeroIsDestroyedAndAFractionalOneAboveIsKept) {
    BuildScene();
    GiveVitals();
    SavableItemPtr hat = NewItem(Items::kHat), boots = NewItem(Items::kBoots);
    // 0.5 - 1 = -0.5 destroys the hat, while 1.5 - 1 = 0.5 keeps the boots. The limit lies at
    // zero, and a check for exactly zero would miss the hat.
    hat->GetPropertyValue("Durability")->SetValue(ItemProperty::Type::Float, ItemProperty::Float(0.5f, 100));
    boots->GetPropertyValue("Durability")
        ->SetValue(ItemProperty::Type::Float, ItemProperty::Float(1.5f, 100));
    inventory->GetEquipmentHolders()[0]->SetItem(hat);
    inventory->GetEquipmentHolders()[3]->SetItem(boots);
    ASSERT_TRUE(player->ChangeHealth.Try(HealthEventData(-1)));
    EXPECT_FALSE(inventory->GetEquipmentHolders()[0]->HasItem());
    ASSERT_EQ(inventory->GetEquipmentHolders()[3]->CurrentItem(), boots);
    EXPECT_FLOAT_EQ(DurabilityOf(boots), 0.5f);
    // Wear lowers the current value only; the default stays at 100 as the full mark.
    EXPECT_FLOAT_EQ(boots->GetPropertyValue("Durability")->Float().Default(), 100);
}

TEST_F(InventoryControllerTest, DeathEmptiesEverythingAndClosesTheScreen) {
    BuildScene({"Head", "Torso", "Legs", "Feet"}, {"Back"});
    int32_t added = 0;
    inventory->AddItemToCollection("Wood", 100, "Inventory", added);
    inventory->AddItemToCollection("Arrow", 3, "Hotbar", added);
    // Fills the holders directly and so reaches Back too, which has no container. Death has to
    // clear the holders themselves, since going through containers would leave that hat behind.
    for (const auto& holder : inventory->GetEquipmentHolders()) holder->SetItem(NewItem(Items::kHat));
    Wait(0.6f);
    ASSERT_TRUE(inventory->SetState.Try(State::Normal));
    // Past the guard, so the closing that death asks for is accepted here.
    Wait(0.6f);

    player->Death.Send();
    EXPECT_TRUE(inventory->IsClosed());
    for (const auto* list : {&inventory->GetInventoryHolders(), &inventory->GetHotbarHolders(),
                             &inventory->GetEquipmentHolders()})
        for (const auto& holder : *list) EXPECT_FALSE(holder->HasItem());
    // Nothing is dropped.
    Frames(1);
    // A dropped item carries a Rigidbody and the scene has none of its own, so counting bodies
    // counts drops. The dropping tests below rely on this too.
    EXPECT_EQ(engine->FindObjectsOfType<Rigidbody>().size(), 0u);
}

// --- dropping ---

TEST_F(InventoryControllerTest, DropThrowsOneObjectForwardAndEmptiesTheSlot) {
    BuildScene();
    camera->GetTransform().SetLocalRotation(Quaternion::Euler(0, 90, 0));  // look along +X
    SavableItemPtr arrows = NewItem(Items::kArrow, 12);
    HolderOf("Inventory", 2).SetItem(arrows);
    Slot* slot = Container("Inventory")->Slots()[2].Get();

    ASSERT_TRUE(inventory->Try_DropItem(arrows, slot));
    EXPECT_FALSE(slot->HasItem());
    const auto bodies = engine->FindObjectsOfType<Rigidbody>();
    // The 12 arrows leave as one object, not one for each arrow.
    ASSERT_EQ(bodies.size(), 1u);
    SceneObject& dropped = bodies[0]->GameObject();
    EXPECT_EQ(dropped.Name(), "Arrow Pickup");
    const Vector3 at = dropped.GetTransform().Position();
    // The drop point lies 0.8 in front of the camera, which is 1.6 above the ground. With the
    // camera turned by 90 degrees that forward offset falls on x, giving (0.8, 1.6, 0).
    EXPECT_NEAR(at.x, 0.8f, 1e-4f);
    EXPECT_NEAR(at.y, 1.6f, 1e-4f);
    EXPECT_NEAR(at.z, 0.0f, 1e-4f);
    // The object appears right in front of the player, so this pair must not collide, or the throw
    // could be deflected by the player's own collider.
    EXPECT_TRUE(Physics::GetIgnoreCollision(*player->GameObject().GetComponent<Collider>(),
                                            *dropped.GetComponent<Collider>()));
    // The position was read before this step because the throw moves the object as soon as physics
    // runs.
    Frames(1, 0.02f);
    EXPECT_NEAR(bodies[0]->Velocity().x, 8.0f, 0.5f);
    // The spin is capped; the small margin only absorbs rounding.
    EXPECT_LE(bodies[0]->AngularVelocity().Magnitude(), InventoryController::kMaxDropSpin + 1e-3f);
}

TEST_F(InventoryControllerTest, DropPointFollowsTheCameraScaleAndEachDropGetsItsOwnRotationAndSpin) {
    BuildScene();
    camera->GetTransform().SetLocalScale({2, 2, 2});
    // A null slot is accepted: the item then comes from no slot, and none has to be emptied.
    ASSERT_TRUE(inventory->Try_DropItem(NewItem(Items::kWood, 2), nullptr));
    ASSERT_TRUE(inventory->Try_DropItem(NewItem(Items::kWood, 3), nullptr));
    // Changed after two drops, so only the third is made without spin. The checks by index below
    // need the bodies in the order in which they were dropped.
    inventory->m_DropAngularFactor = 0;
    ASSERT_TRUE(inventory->Try_DropItem(NewItem(Items::kWood, 4), nullptr));
    const auto bodies = engine->FindObjectsOfType<Rigidbody>();
    ASSERT_EQ(bodies.size(), 3u);

    for (const Rigidbody* body : bodies) {
        const Vector3 at = body->GetTransform().Position();
        EXPECT_NEAR(at.z, 1.6f, 1e-4f);  // 0.8 in camera space, scaled by 2
        // Equal to z by coincidence: this is the camera's height, which its scale leaves alone,
        // while z is the scaled distance.
        EXPECT_NEAR(at.y, 1.6f, 1e-4f);
    }
    const Quaternion a = bodies[0]->GetTransform().Rotation(), b = bodies[1]->GetTransform().Rotation();
    // For unit quaternions the dot product is 1 or -1 when the rotations are equal, hence the
    // absolute value. Below 0.999 means that they differ by more than about 5 degrees.
    EXPECT_LT(std::abs(Quaternion::Dot(a, Quaternion::Identity())), 0.999f);
    EXPECT_LT(std::abs(Quaternion::Dot(a, b)), 0.999f);
    // The spin comes from the configured factor: none without it.
    EXPECT_GT(bodies[0]->AngularVelocity().Magnitude(), 1.0f);
    EXPECT_GT(bodies[1]->AngularVelocity().Magnitude(), 1.0f);
    EXPECT_FLOAT_EQ(bodies[2]->AngularVelocity().Magnitude(), 0);
}

TEST_F(InventoryControllerTest, DropIsRefusedForBuildablesAndItemsWithoutWorldObject) {
    BuildScene();
    // One item for each reason: the campfire is a buildable, and the pebble has no world object. A
    // refused drop must leave the very same item in its slot.
    for (int id : {Items::kCampfire, Items::kPebble}) {
        SavableItemPtr item = NewItem(id);
        HolderOf("Inventory", 0).SetItem(item);
        EXPECT_FALSE(inventory->Try_DropItem(item, Container("Inventory")->Slots()[0].Get())) << id;
        EXPECT_EQ(HolderOf("Inventory", 0).CurrentItem(), item);
    }
    EXPECT_FALSE(inventory->Try_DropItem(nullptr, nullptr));
    EXPECT_EQ(engine->FindObjectsOfType<Rigidbody>().size(), 0u);
}

TEST_F(InventoryControllerTest, DroppingAHalfFromASplitDragKeepsTheOtherHalfInItsSlot) {
    BuildScene();
    SavableItemPtr kept = NewItem(Items::kArrow, 6);
    HolderOf("Inventory", 0).SetItem(kept);
    SavableItemPtr dragged = NewItem(Items::kArrow, 6);  // the half the drag carries
    ASSERT_TRUE(inventory->Try_DropItem(dragged, Container("Inventory")->Slots()[0].Get()));
    // Both halves are 6 arrows, so a comparison by kind or count would empty the slot. Only the
    // identity of the item tells that the dragged half is not the one lying there.
    EXPECT_EQ(HolderOf("Inventory", 0).CurrentItem(), kept);
}

TEST_F(InventoryControllerTest, DroppingACollectionDestroysBuildablesAndKeepsWhatCannotBeDropped) {
    BuildScene();
    HolderOf("Hotbar", 0).SetItem(NewItem(Items::kCampfire));
    HolderOf("Hotbar", 1).SetItem(NewItem(Items::kWood, 3));
    SavableItemPtr pebble = NewItem(Items::kPebble, 4);
    HolderOf("Hotbar", 2).SetItem(pebble);
    // Each of the three items meets a different fate: the campfire is destroyed without a world
    // object, the wood becomes the single body counted below, and the pebble stays.
    inventory->DropItemsFromCollection("Hotbar");
    EXPECT_FALSE(HolderOf("Hotbar", 0).HasItem());
    EXPECT_FALSE(HolderOf("Hotbar", 1).HasItem());
    EXPECT_EQ(HolderOf("Hotbar", 2).CurrentItem(), pebble);
    EXPECT_EQ(engine->FindObjectsOfType<Rigidbody>().size(), 1u);

    // Removing, unlike dropping, does not ask whether an item can exist in the world, so the
    // pebble goes too.
    inventory->RemoveItemsFromCollection("Hotbar");
    EXPECT_FALSE(HolderOf("Hotbar", 2).HasItem());
}

TEST_F(InventoryControllerTest, ADestroyedControllerLeavesNoListenersBehind) {
    BuildScene();
    GiveVitals();
    // Copies the shared pointer, which keeps the holder alive after the controller is gone.
    const ItemHolderPtr head = inventory->GetEquipmentHolders()[0];
    const size_t before = player->Death.ListenerCount();
    // Destroys at once instead of at the end of the frame, so the listener count can be checked on
    // the next line.
    engine->DestroyImmediate(&inventory->GameObject());
    // The controller accounts for exactly one listener on Death; the others must remain.
    EXPECT_EQ(player->Death.ListenerCount(), before - 1);
    // The hub and the holders outlive the controller; using them must not reach it.
    head->SetItem(NewItem(Items::kHat));
    EXPECT_TRUE(player->ChangeHealth.Try(HealthEventData(-5)));
    player->Death.Send();
    // With no controller left to react, the death above must not empty the holder.
    EXPECT_TRUE(head->HasItem());
}

TEST_F(InventoryControllerTest, CreatesDistinctEmptyHolders) {
    const auto holders = InventoryController::CreateListOfHolders(3);
    ASSERT_EQ(holders.size(), 3u);
    // One holder shared by several places would make their slots mirror each other.
    EXPECT_NE(holders[0], holders[1]);
    for (const auto& h : holders) EXPECT_FALSE(h->HasItem());
}

}  // namespace
}  // namespace cw::test
