/*
 * Checks the path from item data to world objects: a catalogue and its models are parsed,
 * cross-checked into reports, turned into engine templates and then instantiated by name. The
 * first test runs the shipped data through all of it, the second a single item that has no model.
 * Both load and check before registering, because the templates are built from the parsed data.
 * The last test stays at the parser and needs no engine, only the text of the report.
 */
#include <gtest/gtest.h>

#include "content/items/ItemCatalogue.h"
#include "content/items/ItemPickupTemplates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/stations/ItemPickup.h"
#include "tests/support/EngineFixture.h"

namespace cw::test {
namespace {

class ItemPickupTemplates : public EngineFixture {};

TEST_F(ItemPickupTemplates, EveryShippedWorldObjectIsAThrowablePickupOfItsItem) {
    CatalogueReport report, modelsReport;
    const auto database = LoadItemCatalogue(ShippedItemCataloguePath(), report);
    ASSERT_NE(database, nullptr) << report.ToText();
    const ItemModels models = LoadItemModels(ShippedItemModelsPath(), modelsReport);
    ASSERT_FALSE(models.empty()) << modelsReport.ToText();
    // Problems found here join those from loading in the same two reports, so the expectations
    // below cover both steps.
    CheckItemModels(*database, models, report, modelsReport);
    EXPECT_TRUE(report.problems.empty()) << "every item has its own model\n" << report.ToText();
    EXPECT_TRUE(modelsReport.problems.empty()) << modelsReport.ToText();
    // Must be registered before the item templates: the last check of this test relies on the name
    // being taken already.
    engine->RegisterTemplate("Wood Pickup", [](SceneObject& root) { root.SetTag("authored"); });
    RegisterItemPickupTemplates(*engine, *database, models);

    for (const auto& category : database->Categories())
        for (const auto& item : category.Items()) {
            // Items without a world object have nothing to spawn. The authored wood template is a
            // bare tagged object, so the pickup checks below would fail on it.
            if (item->WorldObject().empty() || item->WorldObject() == "Wood Pickup") continue;
            SceneObject* clone = engine->Instantiate(item->WorldObject());
            ASSERT_NE(clone, nullptr) << item->WorldObject();
            ASSERT_NE(clone->GetComponent<ItemPickup>(), nullptr) << item->WorldObject();
            EXPECT_EQ(clone->GetComponent<ItemPickup>()->m_DefaultItem, item->Name());
            EXPECT_NE(clone->GetComponent<Rigidbody>(), nullptr) << item->WorldObject();
            // Its model: one renderer per part, all inside the collider.
            const ItemModel& model = models.at(item->WorldObject());
            EXPECT_EQ(clone->GetComponentsInChildren<MeshRenderer>().size(), model.parts.size())
                << item->WorldObject();
            const BoxCollider* box = clone->GetComponent<BoxCollider>();
            ASSERT_NE(box, nullptr);
            Vector3 centre, size;
            model.Bounds(centre, size);
            // The tolerance absorbs float rounding where the collider fits the model exactly.
            EXPECT_GE(box->Size().x, size.x - 1e-4f) << item->WorldObject();
            EXPECT_GE(box->Size().y, size.y - 1e-4f) << item->WorldObject();
            EXPECT_GE(box->Size().z, size.z - 1e-4f) << item->WorldObject();
            // Limits the diagonal, not each side: a cube of side 1 measures about 1.73 and passes,
            // one of side 1.2 about 2.08 and fails.
            EXPECT_LT(size.Magnitude(), 2.0f) << item->WorldObject() << " is larger than an item";
        }
    // A template registered before keeps its own looks.
    EXPECT_TRUE(engine->Instantiate("Wood Pickup")->CompareTag("authored"));
}

TEST_F(ItemPickupTemplates, AnItemWithoutAModelIsAPlainBoxOfItsIconsColour) {
    CatalogueReport report;
    const auto database = ParseItemCatalogue(R"({"categories": [{"name": "A", "items": [
        {"name": "Rune", "worldObject": "Rune Pickup", "icon": {"color": "#FF0000", "letter": "R"}}]}]})",
                                             report);
    ASSERT_NE(database, nullptr) << report.ToText();
    CatalogueReport modelsReport;
    // With no models at all, the one item with a world object yields exactly one problem, and only
    // a warning, so registering can still go ahead.
    CheckItemModels(*database, {}, report, modelsReport);
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(report.problems[0].severity, CatalogueSeverity::Warning);
    EXPECT_EQ(report.problems[0].field, "worldObject");
    RegisterItemPickupTemplates(*engine, *database);
    SceneObject* clone = engine->Instantiate("Rune Pickup");
    ASSERT_NE(clone, nullptr);
    const auto renderers = clone->GetComponentsInChildren<MeshRenderer>();
    ASSERT_EQ(renderers.size(), 1u);
    // FF is 255 of 255, hence 1; the colour text gives no alpha, which is expected to come out as
    // 1.
    EXPECT_EQ(renderers[0]->SharedMaterials().at(0)->GetColor(), Color(1, 0, 0, 1));
}

TEST(ItemModels, BadModelsAreRefusedWithTheirField) {
    CatalogueReport report;
    // The last entry carries two faults, an unknown key and a repeated name. The name counts as
    // taken even though the first "A" was itself refused for its shape.
    const ItemModels models = ParseItemModels(R"({"models": [
        {"name": "A", "parts": [{"shape": "torus", "size": [1, 1, 1]}]},
        {"name": "B", "parts": [{"shape": "box", "size": [0, 1, 1]}]},
        {"name": "C", "parts": []},
        {"name": "A", "parts": [{"shape": "box", "size": [1, 1, 1], "colour": "red"}]}]})",
                                              report);
    EXPECT_TRUE(models.empty());
    const std::string text = report.ToText();
    // Each message is searched for on its own, so neither their order nor further problems in the
    // report matter. Indexes count from zero.
    for (const char* expected :
         {"model \"A\" (models[0]), field \"parts[0].shape\": unknown shape \"torus\"",
          "model \"B\" (models[1]), field \"parts[0].size\": each side must lie in (0, 10]",
          "model \"C\" (models[2]), field \"parts\": a model needs at least one part",
          "model \"A\" (models[3]), field \"parts[0].colour\"",
          "model \"A\" (models[3]), field \"name\": the model \"A\" is defined twice"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

}  // namespace
}  // namespace cw::test
