// Pickups in the world: the default item a placed pickup makes, and a dropped stack that
// lands as one pickup carrying the very stack that left the inventory.

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/stations/ItemPickup.h"
#include "tests/support/InventoryScene.h"

namespace cw::test {
namespace {

using Items = InventoryItems;

class ItemPickupTest : public InventoryScene {
protected:
    /// Every world template carries a pickup of its own item.
    void BuildWithPickups() {
        BuildScene({"Head"}, {}, [](SceneObject& root, const ItemData& item) {
            root.AddComponent<ItemPickup>().m_DefaultItem = item.Name();
        });
    }
    void Floor() {
        SceneObject& floor = Make("Floor");
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({100, 1, 100});
    }
};

TEST_F(ItemPickupTest, ADroppedStackLandsAsOnePickupCarryingTheSameStack) {
    BuildWithPickups();
    Floor();
    SavableItemPtr arrows = NewItem(Items::kArrow, 12);
    arrows->GetPropertyValue("Damage")->SetValue(ItemProperty::Type::Float, ItemProperty::Float(17.5f, 30));
    HolderOf("Inventory", 0).SetItem(arrows);

    ASSERT_TRUE(inventory->Try_DropItem(arrows, Container("Inventory")->Slots()[0].Get()));
    EXPECT_FALSE(HolderOf("Inventory", 0).HasItem());
    Frames(150, 0.02f);  // three seconds: thrown, fallen, at rest

    const auto pickups = engine->FindObjectsOfType<ItemPickup>();
    ASSERT_EQ(pickups.size(), 1u);
    const SavableItemPtr& carried = pickups[0]->ItemToAdd();
    EXPECT_EQ(carried, arrows);
    EXPECT_EQ(carried->CurrentInStack(), 12);
    EXPECT_FLOAT_EQ(carried->GetPropertyValue("Damage")->Float().Current(), 17.5f);
    const Vector3 at = pickups[0]->GetTransform().Position();
    EXPECT_GT(at.z, 1.0f);  // thrown forward
    EXPECT_LT(at.y, 0.5f);  // landed on the floor
    EXPECT_GT(at.y, -0.1f);
}

TEST_F(ItemPickupTest, APlacedPickupMakesItsDefaultItem) {
    BuildWithPickups();
    engine->RegisterTemplate("Three Wood", [](SceneObject& root) {
        auto& pickup = root.AddComponent<ItemPickup>();
        pickup.m_DefaultItem = "Wood";
        pickup.m_DefaultAmount = 3;
    });
    engine->RegisterTemplate(
        "Nothing", [](SceneObject& root) { root.AddComponent<ItemPickup>().m_DefaultItem = "wood"; });

    SceneObject* wood = engine->Instantiate("Three Wood");
    ASSERT_TRUE(wood->GetComponent<ItemPickup>()->ItemToAdd());
    EXPECT_EQ(wood->GetComponent<ItemPickup>()->ItemToAdd()->Name(), "Wood");
    EXPECT_EQ(wood->GetComponent<ItemPickup>()->ItemToAdd()->CurrentInStack(), 3);
    EXPECT_FALSE(engine->Instantiate("Nothing")->GetComponent<ItemPickup>()->ItemToAdd());
}

}  // namespace
}  // namespace cw::test
