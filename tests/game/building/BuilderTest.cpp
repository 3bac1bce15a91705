#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/building/PlayerBuilder.h"
#include "game/items/SavableItem.h"
#include "game/ui/MessageDisplayer.h"
#include "tests/game/building/BuildingFixture.h"
#include "tests/support/InventoryScene.h"

namespace cw::test {
namespace {

// The inventory scene with a ground, a buildings parent, a builder on the player and two
// pieces: "Hut Wall" (10 Wood and 5 Stone, free-standing) and "Crate" (a placeable's piece).
class BuilderTest : public InventoryScene {
protected:
    BuilderTest() {
        BuildingFixture::PieceSpec wall = BuildingFixture::WallSpec();
        wall.requiresSockets = false;
        wall.center = {0, 1.2f, 0};
        wall.materials = {{"Wood", 10}, {"Stone", 5}};
        BuildingFixture::RegisterPiece(*engine, "Hut Wall", wall);
        BuildingFixture::PieceSpec crate = BuildingFixture::FoundationSpec();
        crate.size = {1, 1, 1};
        crate.center = {0, 0.6f, 0};
        crate.sockets.clear();
        BuildingFixture::RegisterPiece(*engine, "Crate", crate);
        engine->RegisterTemplate("Message", [](SceneObject& root) {
            root.AddComponent<RectTransform>();
            root.AddComponent<Text>();
        });
        BuildScene();
        engine->Build([&] {
            SceneObject& ground = Make("Ground");
            ground.GetTransform().SetPosition({0, -0.5f, 0});
            ground.AddComponent<BoxCollider>().SetSize({200, 1, 200});
            buildings = &Make("Buildings");
            holder = &buildings->AddComponent<BuildingHolder>();
            templates = &Make("Templates").AddComponent<PieceTemplates>();
            SceneObject& canvas = Make("Canvas");
            canvas.AddComponent<Canvas>();
            SceneObject& list = Make("Messages", &canvas.GetTransform());
            list.AddComponent<RectTransform>();
            messages = &list.AddComponent<MessageDisplayer>();
            messages->m_MessageTemplate = "Message";
            builder = &player->GameObject().AddComponent<PlayerBuilder>();
            BuildingHelpers& h = builder->m_BuildingHelpers;
            h.m_BuildingPieceMask = Layers::Bit(BuildingFixture::kPieceLayer);
            h.m_FreePlacementMask = Layers::Bit(0) | Layers::Bit(BuildingFixture::kPieceLayer);
            h.m_BuildRange = 8;
            h.buildingsParent = buildings;
        });
        // The player looks at open ground 4 m ahead.
        player->GameObject().GetTransform().SetPosition({0, 0, 0});
        camera->GetTransform().LookAt({0, 0, 4});
        Frames(2);
    }

    /// An item in hand: "Crate" pieces (placeable, `count` of them) or the building plan.
    SavableItemPtr Hold(bool placeable, int count = 1) {
        auto data = std::make_shared<ItemData>();
        data->m_Name = placeable ? "Crate" : "Building Plan";
        data->m_StackSize = 10;
        data->m_PropertyValues.push_back(std::make_unique<ItemProperty::Value>(
            placeable ? "Is Placeable" : "Allows Building", ItemProperty::Type::None));
        auto item = std::make_shared<SavableItem>(data, count);
        player->EquippedItem.Set(item);
        return item;
    }

    void Give(const char* item, int count) { ASSERT_TRUE(Container("Inventory")->TryAddItem(item, count)); }

    BuildingPiece* Preview() const { return builder->GetBuildingHelpers().CurrentPreviewPiece(); }

    SceneObject* buildings = nullptr;
    BuildingHolder* holder = nullptr;
    PieceTemplates* templates = nullptr;
    MessageDisplayer* messages = nullptr;
    PlayerBuilder* builder = nullptr;
};

TEST_F(BuilderTest, APlaceableStackLosesOneUnitPerPlacementAndTheLastLeavesTheHand) {
    int destroyTries = 0;
    auto destroy = [&] {
        ++destroyTries;
        player->EquippedItem.Set(nullptr);
        return true;
    };
    player->DestroyEquippedItem.SetTryer(TryerDelegate::Bind(destroy));
    SavableItemPtr crates = Hold(true, 3);
    Frames(1);
    ASSERT_NE(Preview(), nullptr);
    ASSERT_TRUE(builder->CanPlace()) << builder->GetBuildingHelpers().BlockReason();
    EXPECT_TRUE(player->PlaceObject.Try());
    EXPECT_EQ(crates->CurrentInStack(), 2);
    EXPECT_EQ(holder->Pieces().size(), 1u);  // one attempt, one piece
    EXPECT_EQ(destroyTries, 0);

    SavableItemPtr last = Hold(true, 1);
    player->GameObject().GetTransform().SetPosition({6, 0, 0});
    Frames(1);
    ASSERT_TRUE(builder->CanPlace()) << builder->GetBuildingHelpers().BlockReason();
    EXPECT_TRUE(player->PlaceObject.Try());
    EXPECT_EQ(destroyTries, 1);
    EXPECT_EQ(holder->Pieces().size(), 2u);
    EXPECT_FALSE(builder->GetBuildingHelpers().PreviewExists());
}

TEST_F(BuilderTest, MissingMaterialsAreListedInOrderAndNothingIsTaken) {
    Give("Wood", 10);
    Give("Stone", 4);
    Hold(false);
    player->SelectedBuildable.Set(Handle<BuildingPiece>(templates->Find("Hut Wall")));
    Frames(1);
    ASSERT_NE(Preview(), nullptr);
    ASSERT_TRUE(builder->CanPlace()) << builder->GetBuildingHelpers().BlockReason();
    EXPECT_FALSE(player->PlaceObject.Try());
    const auto lines = messages->Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->GetText(),
              "You don't have all the required materials: \n<color=yellow>Wood</color> x 10, "
              "<color=yellow>Stone</color> x 5, ");
    EXPECT_EQ(Container("Inventory")->GetItemCount("Wood"), 10);
    EXPECT_EQ(Container("Inventory")->GetItemCount("Stone"), 4);
    EXPECT_TRUE(holder->Pieces().empty());

    Give("Stone", 2);
    EXPECT_TRUE(player->PlaceObject.Try());
    EXPECT_EQ(Container("Inventory")->GetItemCount("Wood"), 0);
    EXPECT_EQ(Container("Inventory")->GetItemCount("Stone"), 1);
    ASSERT_EQ(holder->Pieces().size(), 1u);
    EXPECT_EQ(holder->Pieces()[0]->Name(), "Hut Wall");
    // The plan keeps the choice: the preview is back for the next wall.
    EXPECT_TRUE(builder->GetBuildingHelpers().PreviewExists());
}

TEST_F(BuilderTest, ABlockedPreviewRefusesSilentlyAndKeepsTheMaterials) {
    Give("Wood", 10);
    Give("Stone", 5);
    Hold(false);
    player->SelectedBuildable.Set(Handle<BuildingPiece>(templates->Find("Hut Wall")));
    engine->Build([&] {
        SceneObject& rock = Make("Rock");
        rock.GetTransform().SetPosition({0, 1, 4});
        rock.AddComponent<BoxCollider>().SetSize({3, 3, 3});
    });
    Frames(1);
    EXPECT_FALSE(builder->CanPlace());
    EXPECT_FALSE(player->PlaceObject.Try());
    EXPECT_EQ(Container("Inventory")->GetItemCount("Wood"), 10);
    EXPECT_TRUE(messages->Lines().empty());
}

TEST_F(BuilderTest, ThePlanWithoutAChoiceShowsNothingAndRotationNeedsAFreeView) {
    Hold(false);
    Frames(1);
    EXPECT_TRUE(player->SelectedBuildable.Get().IsEmpty());
    EXPECT_FALSE(builder->GetBuildingHelpers().PreviewExists());
    EXPECT_FALSE(player->RotateObject.Try(1.0f));

    player->SelectedBuildable.Set(Handle<BuildingPiece>(templates->Find("Hut Wall")));
    ASSERT_TRUE(builder->GetBuildingHelpers().PreviewExists());
    EXPECT_TRUE(player->RotateObject.Try(-0.5f));
    EXPECT_EQ(builder->GetBuildingHelpers().RotationOffset(), -60);
    player->ViewLocked.Set(true);
    EXPECT_FALSE(player->RotateObject.Try(1.0f));
    EXPECT_EQ(builder->GetBuildingHelpers().RotationOffset(), -60);
    // Putting the plan away removes the preview; taking it again brings the last choice back.
    player->EquippedItem.Set(nullptr);
    EXPECT_FALSE(builder->GetBuildingHelpers().PreviewExists());
    Hold(false);
    EXPECT_TRUE(builder->GetBuildingHelpers().PreviewExists());
    EXPECT_EQ(Preview()->Name(), "Hut Wall");
}

}  // namespace
}  // namespace cw::test
