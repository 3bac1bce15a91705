#include <gtest/gtest.h>

#include "content/items/ItemCatalogue.h"
#include "content/items/ItemPickupTemplates.h"
#include "engine/physics/Rigidbody.h"
#include "game/stations/ItemPickup.h"
#include "tests/support/EngineFixture.h"

namespace cw::test {
namespace {

class ItemPickupTemplates : public EngineFixture {};

TEST_F(ItemPickupTemplates, EveryShippedWorldObjectIsAThrowablePickupOfItsItem) {
    CatalogueReport report;
    const auto database = LoadItemCatalogue(ShippedItemCataloguePath(), report);
    ASSERT_NE(database, nullptr) << report.ToText();
    engine->RegisterTemplate("Wood Pickup", [](SceneObject& root) { root.SetTag("authored"); });
    RegisterItemPickupTemplates(*engine, *database);

    for (const auto& category : database->Categories())
        for (const auto& item : category.Items()) {
            if (item->WorldObject().empty() || item->WorldObject() == "Wood Pickup") continue;
            SceneObject* clone = engine->Instantiate(item->WorldObject());
            ASSERT_NE(clone, nullptr) << item->WorldObject();
            ASSERT_NE(clone->GetComponent<ItemPickup>(), nullptr) << item->WorldObject();
            EXPECT_EQ(clone->GetComponent<ItemPickup>()->m_DefaultItem, item->Name());
            EXPECT_NE(clone->GetComponent<Rigidbody>(), nullptr) << item->WorldObject();
        }
    // A template registered before keeps its own looks.
    EXPECT_TRUE(engine->Instantiate("Wood Pickup")->CompareTag("authored"));
}

}  // namespace
}  // namespace cw::test
