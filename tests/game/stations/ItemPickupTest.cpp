// Pickups in the world: the default item a placed pickup makes, and a dropped stack that
// lands as one pickup carrying the very stack that left the inventory.

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/stations/ItemPickup.h"
#include "tests/support/InventoryScene.h"
#include "tests/support/MessageList.h"

namespace cw::test {
namespace {

using Items = InventoryItems;

class ItemPickupTest : public InventoryScene {
protected:
    /// Every world template carries a pickup of its own item.
    void BuildWithPickups() {
        // The callback runs for the item templates of the scene, so a pickup instantiated from
        // "Arrow Pickup" already holds an arrow and a test only has to set the amount.
        BuildScene({"Head"}, {}, [](SceneObject& root, const ItemData& item) {
            root.AddComponent<ItemPickup>().m_DefaultItem = item.Name();
        });
    }
    void Floor() {
        // The box is 1 high and centred at y = -0.5, which puts its top face at y = 0. The height
        // limits for a landed pickup are measured from there.
        SceneObject& floor = Make("Floor");
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({100, 1, 100});
    }
};

TEST_F(ItemPickupTest, ADroppedStackLandsAsOnePickupCarryingTheSameStack) {
    BuildWithPickups();
    Floor();
    SavableItemPtr arrows = NewItem(Items::kArrow, 12);
    // The changed value belongs to this one stack. An arrow made afresh from the database would
    // not bring 17.5 along, so the check after landing would notice a rebuilt item.
    arrows->GetPropertyValue("Damage")->SetValue(ItemProperty::Type::Float, ItemProperty::Float(17.5f, 30));
    HolderOf("Inventory", 0).SetItem(arrows);

    ASSERT_TRUE(inventory->Try_DropItem(arrows, Container("Inventory")->Slots()[0].Get()));
    EXPECT_FALSE(HolderOf("Inventory", 0).HasItem());
    Frames(150, 0.02f);  // three seconds: thrown, fallen, at rest

    const auto pickups = engine->FindObjectsOfType<ItemPickup>();
    // Stops the test here if no pickup was made, because the next lines index the first element.
    ASSERT_EQ(pickups.size(), 1u);
    const SavableItemPtr& carried = pickups[0]->ItemToAdd();
    // Compares the pointers, not the contents: the pickup must hold the same object that left the
    // slot.
    EXPECT_EQ(carried, arrows);
    EXPECT_EQ(carried->CurrentInStack(), 12);
    EXPECT_FLOAT_EQ(carried->GetPropertyValue("Damage")->Float().Current(), 17.5f);
    const Vector3 at = pickups[0]->GetTransform().Position();
    EXPECT_GT(at.z, 1.0f);  // thrown forward
    EXPECT_LT(at.y, 0.5f);  // landed on the floor
    // The lower limit catches a pickup that fell through the floor.
    EXPECT_GT(at.y, -0.1f);
}

TEST_F(ItemPickupTest, APlacedPickupMakesItsDefaultItem) {
    BuildWithPickups();
    engine->RegisterTemplate("Three Wood", [](SceneObject& root) {
        auto& pickup = root.AddComponent<ItemPickup>();
        pickup.m_DefaultItem = "Wood";
        pickup.m_DefaultAmount = 3;
    });
    // The lower-case name matches no item, so names are looked up with their exact case and the
    // pickup ends up holding nothing.
    engine->RegisterTemplate(
        "Nothing", [](SceneObject& root) { root.AddComponent<ItemPickup>().m_DefaultItem = "wood"; });

    SceneObject* wood = engine->Instantiate("Three Wood");
    ASSERT_TRUE(wood->GetComponent<ItemPickup>()->ItemToAdd());
    EXPECT_EQ(wood->GetComponent<ItemPickup>()->ItemToAdd()->Name(), "Wood");
    EXPECT_EQ(wood->GetComponent<ItemPickup>()->ItemToAdd()->CurrentInStack(), 3);
    EXPECT_FALSE(engine->Instantiate("Nothing")->GetComponent<ItemPickup>()->ItemToAdd());
}

TEST_F(ItemPickupTest, InteractingMovesWhatFitsAndLeavesTheRestLying) {
    // Both slots get filled below, so arrows can only go onto the arrow stack that is already
    // there.
    inventorySize = 2;
    BuildWithPickups();
    MessageDisplayer& messages = AddMessageList(*engine, *scene);
    HolderOf("Inventory", 0).SetItem(NewItem(Items::kArrow, 20));  // room for 4 more arrows
    HolderOf("Inventory", 1).SetItem(NewItem(Items::kWood, 32));

    struct Case {
        int pickupCount;
        int inventoryArrows;  // afterwards
        int leftInWorld;      // 0: the pickup is gone
        const char* message;  // newest line, or null for none
    };
    // The cases share one inventory and depend on their order. The first brings the arrows from 20
    // to 24 and leaves 10 - 4 = 6 lying; the second then finds no room and keeps its 3.
    const Case cases[] = {
        {10, 24, 6, "Picked up <color=yellow>Arrow</color> x 4"},
        {3, 24, 3, nullptr},  // full: nothing added, no message, nothing lost
    };
    for (const Case& c : cases) {
        SceneObject* object = engine->Instantiate("Arrow Pickup");
        ItemPickup& pickup = *object->GetComponent<ItemPickup>();
        pickup.ItemToAdd()->SetCurrentInStack(c.pickupCount);
        const size_t linesBefore = messages.Lines().size();
        pickup.OnInteract(*player);
        // Gives a destroy requested during the interaction a frame to take effect, so that the
        // count below would show it.
        Frames(1);
        EXPECT_EQ(Container("Inventory")->GetItemCount("Arrow"), c.inventoryArrows);
        // Must hold before the pickup reference is used again, since it would dangle if the object
        // were gone.
        ASSERT_EQ(engine->FindObjectsOfType<ItemPickup>().size(), 1u);
        EXPECT_EQ(pickup.ItemToAdd()->CurrentInStack(), c.leftInWorld);
        if (c.message) {
            ASSERT_EQ(messages.Lines().size(), linesBefore + 1);
            EXPECT_EQ(MessageTexts(messages).front(), c.message);
        } else {
            EXPECT_EQ(messages.Lines().size(), linesBefore);
        }
        // The remainder has to go, or the next case would count two pickups in the world.
        engine->Destroy(object);
        Frames(1);
    }
}

TEST_F(ItemPickupTest, AWholeStackThatFitsLeavesNoPickupAndWalkOverPickupsIgnoreInteraction) {
    BuildWithPickups();
    MessageDisplayer& messages = AddMessageList(*engine, *scene);
    SceneObject* walkOver = engine->Instantiate("Stone Pickup");
    walkOver->GetComponent<ItemPickup>()->m_PickupMethod = ItemPickup::PickupMethod::WalkOver;
    walkOver->GetComponent<ItemPickup>()->OnInteract(*player);
    SceneObject* taken = engine->Instantiate("Wood Pickup");
    taken->GetComponent<ItemPickup>()->ItemToAdd()->SetCurrentInStack(10);
    taken->GetComponent<ItemPickup>()->OnInteract(*player);
    Frames(1);
    EXPECT_EQ(Container("Inventory")->GetItemCount("Wood"), 10);
    EXPECT_EQ(Container("Inventory")->GetItemCount("Stone"), 0);
    const auto left = engine->FindObjectsOfType<ItemPickup>();
    ASSERT_EQ(left.size(), 1u);
    // One survivor is not enough; it has to be the walk-over pickup and not the wood.
    EXPECT_EQ(&left[0]->GameObject(), walkOver);
    // Comparing the whole list also shows that the refused stone interaction posted no line.
    EXPECT_EQ(MessageTexts(messages), std::vector<std::string>{"Picked up <color=yellow>Wood</color> x 10"});
}

}  // namespace
}  // namespace cw::test
