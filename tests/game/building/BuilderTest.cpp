/*
 * Drives the placing of building pieces from the item in hand to the finished piece, and the menu
 * that picks the piece. Holding a placeable, or the plan together with a chosen buildable, gives
 * the builder a preview; CanPlace judges the spot, and the PlaceObject attempt turns the preview
 * into a piece, paid from the stack or the inventory. The choice travels through the player's
 * SelectedBuildable, which the builder tests set by hand and the menu tests set by pressing
 * entries or the wheel. The second fixture extends the first, so its menu works on the same
 * player, builder and templates.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/building/BuildableEntry.h"
#include "game/building/BuildingMenu.h"
#include "game/building/BuildingWheel.h"
#include "game/building/PlayerBuilder.h"
#include "game/crafting/Window.h"
#include "game/items/InventoryController.h"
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
    // The templates are registered before the scene that uses them is built. The builder comes
    // after BuildScene, because it is added to the player of that scene.
    BuilderTest() {
        BuildingFixture::PieceSpec wall = BuildingFixture::WallSpec();
        // Without this the wall would have to snap to a socket of another piece and could not
        // stand on open ground.
        wall.requiresSockets = false;
        wall.center = {0, 1.2f, 0};
        wall.materials = {{"Wood", 10}, {"Stone", 5}};
        BuildingFixture::RegisterPiece(*engine, "Hut Wall", wall);
        BuildingFixture::PieceSpec crate = BuildingFixture::FoundationSpec();
        crate.size = {1, 1, 1};
        // A cube of size 1 around a centre at 0.6 has its underside at 0.1, so the crate stays
        // clear of the ground it is put on.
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
            // The box is 1 thick and centred at -0.5, which puts its upper face at y 0, where the
            // player stands.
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
            // Free placement also takes layer 0, so pieces can be put on the ground and not just
            // on other pieces.
            h.m_FreePlacementMask = Layers::Bit(0) | Layers::Bit(BuildingFixture::kPieceLayer);
            h.m_BuildRange = 8;
            h.buildingsParent = buildings;
        });
        // The player looks at open ground 4 m ahead.
        player->GameObject().GetTransform().SetPosition({0, 0, 0});
        // The point looked at is 4 m away, well within the build range of 8, so distance does not
        // block a placement in these tests.
        camera->GetTransform().LookAt({0, 0, 4});
        Frames(2);
    }

    /// An item in hand: "Crate" pieces (placeable, `count` of them) or the building plan.
    SavableItemPtr Hold(bool placeable, int count = 1) {
        auto data = std::make_shared<ItemData>();
        data->m_Name = placeable ? "Crate" : "Building Plan";
        data->m_StackSize = 10;
        // The item's property decides how the builder treats it: "Is Placeable" makes the item
        // itself the piece, while "Allows Building" makes it the plan, which needs a chosen
        // buildable.
        data->m_PropertyValues.push_back(std::make_unique<ItemProperty::Value>(
            placeable ? "Is Placeable" : "Allows Building", ItemProperty::Type::None));
        auto item = std::make_shared<SavableItem>(data, count);
        // This assignment is what the builder reacts to. The stack is returned so that a test can
        // go on watching its count after a placement.
        player->EquippedItem.Set(item);
        return item;
    }

    // A failed assertion in here leaves this helper but not the calling test, which would then
    // carry on with too few materials.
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
    // Plays the part of whoever destroys the item in hand: it empties the hand and reports
    // success. The counter shows whether the builder asked for it at all.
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
    // Two units remain, so the stack shrinks from 3 to 2 and the item is not destroyed.
    EXPECT_EQ(crates->CurrentInStack(), 2);
    EXPECT_EQ(holder->Pieces().size(), 1u);  // one attempt, one piece
    EXPECT_EQ(destroyTries, 0);

    // A fresh stack with a single unit: using it up has to go through DestroyEquippedItem, which
    // the crates above did not need.
    SavableItemPtr last = Hold(true, 1);
    // Moves the player 6 m to the side, so the new preview does not overlap the crate that is
    // already standing.
    player->GameObject().GetTransform().SetPosition({6, 0, 0});
    Frames(1);
    ASSERT_TRUE(builder->CanPlace()) << builder->GetBuildingHelpers().BlockReason();
    EXPECT_TRUE(player->PlaceObject.Try());
    EXPECT_EQ(destroyTries, 1);
    EXPECT_EQ(holder->Pieces().size(), 2u);
    // The destroy handler emptied the hand, and with the item gone the preview must go too.
    EXPECT_FALSE(builder->GetBuildingHelpers().PreviewExists());
}

TEST_F(BuilderTest, MissingMaterialsAreListedInOrderAndNothingIsTaken) {
    Give("Wood", 10);
    Give("Stone", 4);
    Hold(false);
    player->SelectedBuildable.Set(Handle<BuildingPiece>(templates->Find("Hut Wall")));
    Frames(1);
    ASSERT_NE(Preview(), nullptr);
    // CanPlace judges the spot, not the cost: it holds here although one Stone is missing. The
    // refusal comes from the attempt itself.
    ASSERT_TRUE(builder->CanPlace()) << builder->GetBuildingHelpers().BlockReason();
    EXPECT_FALSE(player->PlaceObject.Try());
    const auto lines = messages->Lines();
    ASSERT_EQ(lines.size(), 1u);
    // The message names the whole recipe and not the shortfall: Wood is listed with 10 although
    // all 10 are there. The closing comma and space belong to the expected text.
    EXPECT_EQ(lines[0]->GetText(),
              "You don't have all the required materials: \n<color=yellow>Wood</color> x 10, "
              "<color=yellow>Stone</color> x 5, ");
    // The full cost has to be checked before the first material is taken; otherwise the Wood would
    // be gone although the Stone did not suffice.
    EXPECT_EQ(Container("Inventory")->GetItemCount("Wood"), 10);
    EXPECT_EQ(Container("Inventory")->GetItemCount("Stone"), 4);
    EXPECT_TRUE(holder->Pieces().empty());

    // Brings Stone from 4 to 6, so the wall takes 5 and leaves 1. The preview has survived the
    // refusal, as the next attempt succeeds without a further frame.
    Give("Stone", 2);
    EXPECT_TRUE(player->PlaceObject.Try());
    EXPECT_EQ(Container("Inventory")->GetItemCount("Wood"), 0);
    EXPECT_EQ(Container("Inventory")->GetItemCount("Stone"), 1);
    ASSERT_EQ(holder->Pieces().size(), 1u);
    EXPECT_EQ(holder->Pieces()[0]->Name(), "Hut Wall");
    // The plan keeps the choice: the preview is back for the next wall.
    EXPECT_TRUE(builder->GetBuildingHelpers().PreviewExists());
}

// The plan's placement is two steps: the tryer checks, plays the build sound and takes the
// materials; the attempt's success listener then creates the piece.
TEST_F(BuilderTest, TheBuildSoundAndThePaymentComeBeforeThePieceIsCreated) {
    engine->AddSystem<AudioSystem>();
    AudioSource& source = player->GameObject().AddComponent<AudioSource>();
    builder->m_AudioSource = Handle<AudioSource>(&source);
    Give("Wood", 10);
    Give("Stone", 5);
    Hold(false);
    player->SelectedBuildable.Set(Handle<BuildingPiece>(templates->Find("Hut Wall")));
    Frames(1);
    ASSERT_NE(Preview(), nullptr);
    // The sound is put on the preview itself, so it can be heard before there is a placed piece
    // that could play one.
    Preview()->m_BuildAudio.m_Sounds.push_back(
        AudioClip::Create("Build", std::vector<float>(100, 0.1f), 1000));
    ASSERT_FALSE(source.IsPlaying());
    // The tryer is called directly because PlaceObject.Try would run both steps in one go. This
    // way the state between them can be looked at: paid and sounding, but no piece yet.
    ASSERT_TRUE(builder->Try_Place());
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(Container("Inventory")->GetItemCount("Wood"), 0);
    EXPECT_TRUE(holder->Pieces().empty());
    // Stands in for the attempt's success and finishes the second step. The materials are already
    // paid by now.
    builder->OnSucceded_PlaceObject();
    ASSERT_EQ(holder->Pieces().size(), 1u);
}

TEST_F(BuilderTest, ABlockedPreviewRefusesSilentlyAndKeepsTheMaterials) {
    Give("Wood", 10);
    Give("Stone", 5);
    Hold(false);
    player->SelectedBuildable.Set(Handle<BuildingPiece>(templates->Find("Hut Wall")));
    engine->Build([&] {
        SceneObject& rock = Make("Rock");
        // The rock covers x from -1.5 to 1.5 and z from 2.5 to 5.5, which includes the spot 4 m
        // ahead that the player looks at.
        rock.GetTransform().SetPosition({0, 1, 4});
        rock.AddComponent<BoxCollider>().SetSize({3, 3, 3});
    });
    Frames(1);
    EXPECT_FALSE(builder->CanPlace());
    // The materials are exactly enough, so the blocked spot is the one reason for the refusal.
    // Unlike missing materials, it produces no message.
    EXPECT_FALSE(player->PlaceObject.Try());
    EXPECT_EQ(Container("Inventory")->GetItemCount("Wood"), 10);
    EXPECT_TRUE(messages->Lines().empty());
}

TEST_F(BuilderTest, ThePlanWithoutAChoiceShowsNothingAndRotationNeedsAFreeView) {
    Hold(false);
    Frames(1);
    EXPECT_TRUE(player->SelectedBuildable.Get().IsEmpty());
    EXPECT_FALSE(builder->GetBuildingHelpers().PreviewExists());
    // There is no preview to turn, so the attempt has to fail; the offset of -60 further down also
    // shows that it left nothing behind.
    EXPECT_FALSE(player->RotateObject.Try(1.0f));

    player->SelectedBuildable.Set(Handle<BuildingPiece>(templates->Find("Hut Wall")));
    // No frame in between: choosing a buildable with the plan in hand brings the preview at once.
    ASSERT_TRUE(builder->GetBuildingHelpers().PreviewExists());
    EXPECT_TRUE(player->RotateObject.Try(-0.5f));
    EXPECT_EQ(builder->GetBuildingHelpers().RotationOffset(), -60);
    player->ViewLocked.Set(true);
    EXPECT_FALSE(player->RotateObject.Try(1.0f));
    // A refused turn must not change the offset, so the value from before the view was locked
    // still stands.
    EXPECT_EQ(builder->GetBuildingHelpers().RotationOffset(), -60);
    // Putting the plan away removes the preview; taking it again brings the last choice back.
    player->EquippedItem.Set(nullptr);
    EXPECT_FALSE(builder->GetBuildingHelpers().PreviewExists());
    // The choice lives in SelectedBuildable and not in the item, so a newly made plan finds it
    // again without another selection.
    Hold(false);
    EXPECT_TRUE(builder->GetBuildingHelpers().PreviewExists());
    EXPECT_EQ(Preview()->Name(), "Hut Wall");
}

// The building window under the interface root: categories "None" (index 0), "Walls" (the
// hut wall, then the crate: entries 1 and 2) and "Crates" on a ring 90 degrees apart, each with a parent of
// piece entries; the hotbar, the on-screen controls, the placement buttons and the close button; the wheel on
// the same window, stepping through the menu.
class BuildingMenuTest : public BuilderTest {
protected:
    // The base constructor has already run, so the player, the builder and the templates exist
    // when the window is put together.
    BuildingMenuTest() {
        engine->Build([&] {
            SceneObject& root = gui->GameObject();
            SceneObject& windowObject = Make("Building Menu", &root.GetTransform());
            windowObject.AddComponent<RectTransform>();
            window = &windowObject.AddComponent<gui::Window>();
            window->m_OpenTrigger = gui::Window::OpenTrigger::Manual;
            menu = &windowObject.AddComponent<BuildingMenu>();
            wheel = &windowObject.AddComponent<BuildingWheel>();
            // Menu and wheel are given the same window and the same highlight, so both must agree
            // on the selected category and on its place on the ring.
            menu->m_Window = wheel->m_Window = Handle<gui::Window>(window);
            SceneObject& highlight = Make("Highlight", &windowObject.GetTransform());
            menu->m_SelectionHighlight = wheel->m_SelectionHighlight =
                Handle<RectTransform>(&highlight.AddComponent<RectTransform>());
            menu->m_Spacing = wheel->m_Spacing = 90;
            wheel->m_Menu = Handle<BuildingMenu>(menu);
            SceneObject& name = Make("Category Name", &windowObject.GetTransform());
            name.AddComponent<RectTransform>();
            categoryName = &name.AddComponent<Text>();
            menu->m_CategoryName = Handle<Text>(categoryName);
            const char* names[] = {"None", "Walls", "Crates"};
            // "None" gets a crate on purpose: without an entry, a test could not tell that
            // category 0 hides its pieces from it having none to show.
            const char* pieces[] = {"Crate", "Hut Wall", "Crate"};
            for (int i = 0; i < 3; ++i) {
                SceneObject& o = Make(names[i], &windowObject.GetTransform());
                o.AddComponent<RectTransform>();
                BuildingCategory& category = o.AddComponent<BuildingCategory>();
                category.BuildingMenu = Handle<BuildingMenu>(menu);
                // The index must match the category's place in the wheel's list, which is filled
                // in the same loop; it also gives the angle on the ring, index times spacing.
                category.CategoryIndex = i;
                category.m_CategoryName = names[i];
                SceneObject& parent = Make("Pieces", &windowObject.GetTransform());
                // "Walls" lists the crate as well, so the wheel has two pieces to choose from.
                std::vector<const char*> listed{pieces[i]};
                if (i == 1) listed.push_back("Crate");
                for (const char* piece : listed) {
                    SceneObject& entryObject = Make(piece, &parent.GetTransform());
                    entryObject.AddComponent<RectTransform>();
                    BuildableEntry& entry = entryObject.AddComponent<BuildableEntry>();
                    entry.m_Piece = Handle<BuildingPiece>(templates->Find(piece));
                    // One flat list across the categories: 0 is the crate of "None", 1 the hut
                    // wall and 2 the crate of "Walls", 3 the crate of "Crates". The tests press
                    // entries by these numbers.
                    entries.push_back(&entry);
                    category.m_Pieces.push_back(entry.m_Piece);
                }
                parent.SetActive(false);
                category.m_PiecesParent = Handle<SceneObject>(&parent);
                categories.push_back(&category);
                wheel->m_Categories.emplace_back(&category);
            }
            auto group = [&](const char* groupName) {
                SceneObject& o = Make(groupName, &root.GetTransform());
                return Handle<SceneObject>(&o);
            };
            menu->Hotbar = group("Hotbar Group");
            menu->ControlButtons = group("Control Buttons");
            menu->BuildButtons = group("Build Buttons");
            // Starts the scene in the state of a closed menu: hotbar and controls shown, placement
            // buttons and close button hidden.
            menu->BuildButtons->SetActive(false);
            SceneObject& close = Make("Close", &root.GetTransform());
            close.AddComponent<RectTransform>();
            closeButton = &close.AddComponent<Button>();
            menu->CloseButton = Handle<Button>(closeButton);
            close.SetActive(false);
        });
        Frames(40);  // past the inventory's start-up guard
    }

    // Reads the parent's own active flag, so the answer concerns the category's selection and not
    // whether the window is open.
    bool Shown(size_t category) const { return categories[category]->m_PiecesParent->ActiveSelf(); }
    bool Active(const Handle<SceneObject>& o) const { return o->ActiveSelf(); }

    gui::Window* window = nullptr;
    BuildingMenu* menu = nullptr;
    BuildingWheel* wheel = nullptr;
    Text* categoryName = nullptr;
    Button* closeButton = nullptr;
    std::vector<BuildingCategory*> categories;
    std::vector<BuildableEntry*> entries;
};

TEST_F(BuildingMenuTest, ACategoryShowsItsPiecesAndCategoryZeroShowsNone) {
    menu->SelectCategory(*categories[1]);
    EXPECT_TRUE(Shown(1));
    EXPECT_EQ(menu->CategoryIndex(), 1);
    EXPECT_EQ(categoryName->GetText(), "Walls");
    // 90 degrees clockwise from the top: right of the centre.
    const Vector2 at = menu->SelectionHighlight()->AnchoredPosition();
    // Category 1 lies at 1 x 90 degrees on a ring of radius 211.7. Measured clockwise from the
    // top, x is the radius times the sine, 211.7, and y the radius times the cosine, 0.
    EXPECT_NEAR(at.x, 211.7f, 1e-3f);
    EXPECT_NEAR(at.y, 0, 1e-3f);

    menu->SelectCategory(*categories[0]);
    EXPECT_FALSE(Shown(1));
    EXPECT_FALSE(Shown(0));  // its entries exist, yet they never show
    EXPECT_EQ(menu->SelectedCategory(), categories[0]);
    // Index 0 gives an angle of 0, the top of the ring, so the whole radius is now in y.
    EXPECT_NEAR(menu->SelectionHighlight()->AnchoredPosition().y, 211.7f, 1e-3f);

    // An entry's click chooses its piece for the plan in hand.
    Hold(false);
    menu->SelectCategory(*categories[1]);
    entries[1]->Press();
    EXPECT_EQ(player->SelectedBuildable.Get().Get(), templates->Find("Hut Wall"));
    EXPECT_TRUE(builder->GetBuildingHelpers().PreviewExists());
}

TEST_F(BuildingMenuTest, OnlyTheBuildingPlanOpensItAndOpeningTheInventoryClosesIt) {
    EXPECT_FALSE(player->SelectBuildable.TryStart());  // nothing in hand
    Hold(true);
    EXPECT_FALSE(player->SelectBuildable.TryStart());  // a placeable is no building tool
    Hold(false);
    ASSERT_TRUE(player->SelectBuildable.TryStart());
    EXPECT_TRUE(window->IsOpen());
    EXPECT_FALSE(Active(menu->Hotbar));
    EXPECT_FALSE(Active(menu->ControlButtons));
    EXPECT_TRUE(closeButton->GameObject().ActiveSelf());

    // Opening the inventory has to end the building activity as well as shut the window; if the
    // activity stayed active, the hotbar and controls would not come back.
    ASSERT_TRUE(inventory->SetState.Try(ET::InventoryState::Normal));
    EXPECT_FALSE(player->SelectBuildable.Active());
    EXPECT_FALSE(window->IsOpen());
    EXPECT_TRUE(Active(menu->Hotbar));
    EXPECT_TRUE(Active(menu->ControlButtons));
    // Nothing was chosen while the menu was open, so no preview waits and the placement buttons
    // have no use.
    EXPECT_FALSE(Active(menu->BuildButtons));
    EXPECT_FALSE(closeButton->GameObject().ActiveSelf());
    // While the inventory is open the menu stays shut.
    EXPECT_FALSE(player->SelectBuildable.TryStart());
}

TEST_F(BuildingMenuTest, ClosingShowsThePlacementButtonsOnlyWhileAPreviewWaits) {
    Hold(false);
    // A preview to place: the placement buttons come, whatever the place button's state says.
    ASSERT_TRUE(player->SelectBuildable.TryStart());
    menu->SelectCategory(*categories[1]);
    entries[1]->Press();
    ASSERT_TRUE(builder->GetBuildingHelpers().PreviewExists());
    player->CanShowObjectPreview.Set(false);
    closeButton->Press();
    EXPECT_FALSE(player->SelectBuildable.Active());
    EXPECT_TRUE(Active(menu->BuildButtons));
    EXPECT_TRUE(Active(menu->Hotbar));
    // The placement buttons take the place of the usual controls, so the two groups are not shown
    // together; the hotbar returns in either case.
    EXPECT_FALSE(Active(menu->ControlButtons));
    // The plan put away takes the preview, and with it the placement buttons.
    player->EquippedItem.Set(nullptr);
    // Gives the menu a frame to find that the preview has gone, since nobody closes it a second
    // time.
    Frames(1);
    EXPECT_FALSE(Active(menu->BuildButtons));
    EXPECT_TRUE(Active(menu->ControlButtons));

    // Nothing to place: the usual controls, even with the place button released; the close
    // button keeps one listener however often the menu opened.
    Hold(false);
    // The choice outlasts the plan, so taking the plan in hand has brought the preview back.
    // Clearing the choice is what leaves nothing to place.
    player->SelectedBuildable.Set(Handle<BuildingPiece>());
    player->CanShowObjectPreview.Set(true);
    ASSERT_TRUE(player->SelectBuildable.TryStart());
    // Opening, closing and opening again would leave two listeners on the close button if each
    // opening simply added its own.
    ASSERT_TRUE(player->SelectBuildable.TryStop());
    ASSERT_TRUE(player->SelectBuildable.TryStart());
    closeButton->GameObject().SetActive(true);
    closeButton->Press();
    EXPECT_FALSE(player->SelectBuildable.Active());
    EXPECT_FALSE(Active(menu->BuildButtons));
    EXPECT_TRUE(Active(menu->ControlButtons));
    EXPECT_TRUE(Active(menu->Hotbar));
}

TEST_F(BuildingMenuTest, TheWheelStepsCategoriesAndChoosesAPiece) {
    Hold(false);
    ASSERT_TRUE(player->SelectBuildable.TryStart());
    Frames(1);
    // The wheel opens on the first category, which the scroll steps below count from.
    EXPECT_EQ(wheel->SelectedCategory(), categories[0]);
    wheel->Scroll(0.5f);
    EXPECT_EQ(wheel->CategoryIndex(), 0);  // half the threshold
    // Scroll input adds up: 0.5 and 0.5 reach the threshold of 1 and move one category on. A
    // single half step does nothing yet.
    wheel->Scroll(0.5f);
    EXPECT_EQ(wheel->CategoryIndex(), 1);
    EXPECT_EQ(menu->SelectedCategory(), categories[1]);
    EXPECT_TRUE(Shown(1));
    wheel->Scroll(-1);
    // The first step back goes from 1 to 0 and this one passes the start, which leads to the last
    // of the three categories.
    wheel->Scroll(-1);
    EXPECT_EQ(wheel->CategoryIndex(), 2);  // wrapped round
    EXPECT_FALSE(Shown(1));
    // A press on the ring's category is followed.
    menu->SelectCategory(*categories[1]);
    // The menu was changed behind the wheel's back, and the wheel takes over the menu's selection
    // during this frame.
    Frames(1);
    EXPECT_EQ(wheel->CategoryIndex(), 1);

    // With pieces to choose from, the first press just enters the category and highlights its
    // first piece. The choice itself takes a second press.
    wheel->Press();
    EXPECT_TRUE(wheel->ChoosingPiece());
    EXPECT_EQ(wheel->HighlightedPiece(), templates->Find("Hut Wall"));
    // While choosing, the highlight follows the pointer onto an entry and the scroll through
    // the category's pieces (wrapping), and leaves the category alone.
    entries[2]->OnPointerEnter(PointerEventData{});
    EXPECT_EQ(wheel->HighlightedPiece(), templates->Find("Crate"));
    // The crate is the last of the two pieces in "Walls", so one step forward wraps to the hut
    // wall.
    wheel->Scroll(1);
    EXPECT_EQ(wheel->HighlightedPiece(), templates->Find("Hut Wall"));
    EXPECT_EQ(wheel->CategoryIndex(), 1);
    wheel->Press();
    EXPECT_FALSE(wheel->ChoosingPiece());
    EXPECT_EQ(wheel->SelectedPiece(), templates->Find("Hut Wall"));
    // The second press passes the highlighted piece on to the player, the same value an entry's
    // click sets, and so the builder shows its preview.
    EXPECT_EQ(player->SelectedBuildable.Get().Get(), templates->Find("Hut Wall"));
    EXPECT_TRUE(builder->GetBuildingHelpers().PreviewExists());

    // "None" puts the choice away and closes.
    wheel->SelectIndex(0);
    // In category 0 one press is enough: there is no piece to choose, so it clears the choice and
    // ends the activity, and the preview goes with it.
    wheel->Press();
    EXPECT_TRUE(player->SelectedBuildable.Get().IsEmpty());
    EXPECT_FALSE(player->SelectBuildable.Active());
    EXPECT_FALSE(window->IsOpen());
    EXPECT_FALSE(builder->GetBuildingHelpers().PreviewExists());
}

}  // namespace
}  // namespace cw::test
