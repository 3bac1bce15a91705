/*
 * Tests building in a running level: pieces are set down through the console command, looked up by
 * name and then examined. Coordinates are offsets from one fixed spot that the fixture sets after
 * starting the level. With these helpers the tests compare the overlay's text and markers with the
 * real pieces, and carry the contents of a box over a restart. The menu test places nothing; it
 * works the building window through the player's activity and the widgets' own handlers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/building/BuildingLevel.h"
#include "content/building/BuildingMenuScreen.h"
#include "content/debug/BuildingOverlay.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "game/building/BuildingCategory.h"
#include "game/building/BuildingHolder.h"
#include "game/building/BuildingPiece.h"
#include "game/building/PlayerBuilder.h"
#include "game/crafting/Window.h"
#include "game/items/ItemDatabase.h"
#include "game/items/ItemHolder.h"
#include "game/items/SavableItem.h"
#include "game/stations/LootObject.h"
#include "tests/support/LevelFixture.h"

namespace cw::test {
namespace {

// The level with pieces set down by command on open ground (where the hut script builds).
class BuildingLevel : public LevelFixture {
protected:
    void SetUp() override {
        StartLevel(30);
        // A fatal failure in SetUp keeps the test body from running, so the tests may use the
        // player unchecked.
        ASSERT_NE(player, nullptr);
        at = {23, 0, 23};
    }
    // The name is quoted because it contains spaces, and no height is sent. A wall with the
    // offsets 1.5 and 0 becomes: place "Wooden Wall" 24.500000 23.000000 0. A failed ASSERT leaves
    // only this helper and not the test, so the tests check the piece again after looking it up.
    void Place(const char* piece, float dx, float dz) {
        const std::string line = std::string("place \"") + piece + "\" " + std::to_string(at.x + dx) + " " +
                                 std::to_string(at.z + dz) + " 0";
        const CommandResult result = Run(line);
        ASSERT_TRUE(result.ok) << line << ": " << result.text;
        Frames(2);
    }
    // Gives the first piece of that name, or null when there is no buildings object or no match.
    // Handles that no longer point to a piece are skipped.
    BuildingPiece* PieceNamed(const char* name) const {
        SceneObject* buildings = engine->Find(kBuildingsName);
        if (!buildings) return nullptr;
        for (const Handle<BuildingPiece>& p : buildings->GetComponent<BuildingHolder>()->Pieces())
            if (p && p->Name() == name) return p.Get();
        return nullptr;
    }

    Vector3 at;
};

TEST_F(BuildingLevel, TheOverlayShowsSocketsWithTheirTakenSpacesAndTheSupportLinks) {
    Place("Wooden Foundation", 0, 0);
    // The foundation has to be there first, since the wall must attach to it; the socket and link
    // checks below rest on that.
    Place("Wooden Wall", 1.5f, 0);
    BuildingPiece* foundation = PieceNamed("Wooden Foundation");
    BuildingPiece* wall = PieceNamed("Wooden Wall");
    ASSERT_NE(foundation, nullptr);
    ASSERT_NE(wall, nullptr);
    ASSERT_EQ(wall->AttachedOn(), foundation);

    const std::vector<BuildingPiece*> found =
        BuildingOverlay::PiecesNear(foundation->GetTransform().Position(), 10);
    // Both pieces lie well within the radius of 10. Others may be in the result too, so each is
    // searched for and the size is not checked.
    EXPECT_NE(std::find(found.begin(), found.end(), foundation), found.end());
    EXPECT_NE(std::find(found.begin(), found.end(), wall), found.end());

    const std::vector<std::string> wallLines = BuildingOverlay::Lines(*wall);
    ASSERT_FALSE(wallLines.empty());
    EXPECT_NE(wallLines[0].find("Wooden Wall at "), std::string::npos) << wallLines[0];
    EXPECT_NE(wallLines[0].find(", on Wooden Foundation"), std::string::npos) << wallLines[0];
    // Stays empty when no line mentions a taken wall, and then both checks below fail. If several
    // lines match, the last one is used.
    std::string taken;
    for (const std::string& line : BuildingOverlay::Lines(*foundation))
        if (line.find("taken: Wall") != std::string::npos) taken = line;
    EXPECT_NE(taken.find(": accepts Wooden Foundation, Wooden Wall, "), std::string::npos) << taken;
    EXPECT_NE(taken.find("; taken: Wall"), std::string::npos) << taken;

    auto* overlay = engine->Find("Building Overlay")->GetComponent<BuildingOverlay>();
    ASSERT_NE(overlay, nullptr);
    // Puts the player four units to the side of the foundation before the overlay is shown, so
    // that both pieces are close to him.
    const Vector3 near = foundation->GetTransform().Position() + Vector3{-4, 0.5f, 0};
    ASSERT_TRUE(Run("teleport " + std::to_string(near.x) + " " + std::to_string(near.y) + " " +
                    std::to_string(near.z))
                    .ok);
    overlay->SetVisible(true);
    Frames(1);
    EXPECT_GE(overlay->SupportLinks(), 1u);
    // At least one marker for each socket of the two pieces; other pieces nearby may add more.
    EXPECT_GE(overlay->SocketMarkers(), foundation->Sockets().size() + wall->Sockets().size());
    overlay->SetVisible(false);
    // No frame runs in between, so hiding the overlay has to clear the markers at once.
    EXPECT_EQ(overlay->SocketMarkers(), 0u);
}

TEST_F(BuildingLevel, APlacedStorageBoxKeepsItsItemsAcrossARestart) {
    Place("Storage Box", 0, 0);
    BuildingPiece* piece = PieceNamed("Storage Box");
    ASSERT_NE(piece, nullptr);
    auto* box = piece->GameObject().GetComponent<LootObject>();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->HoldersCreated());
    EXPECT_EQ(box->ItemHolders().size(), 8u);
    ItemDataPtr stone;
    ASSERT_TRUE(game->Items()->FindItemByName("Stone", stone));
    // The third holder is used and not the first, so that an item which came back in the wrong
    // place would be noticed.
    box->ItemHolders()[2]->SetItem(std::make_shared<SavableItem>(stone, 7));

    // The quit handling runs while the box and its stones still exist; the restart comes after it.
    engine->RunApplicationQuit();
    Restart(30);
    // The level has been started anew, so the piece and its box are looked up again instead of
    // using the old pointers.
    piece = PieceNamed("Storage Box");
    ASSERT_NE(piece, nullptr);
    box = piece->GameObject().GetComponent<LootObject>();
    ASSERT_NE(box, nullptr);
    Frames(2);
    ASSERT_EQ(box->ItemHolders().size(), 8u);
    const SavableItemPtr& kept = box->ItemHolders()[2]->CurrentItem();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->Name(), "Stone");
    EXPECT_EQ(kept->CurrentInStack(), 7);
    // The first holder was empty before the restart and must still be, so the stones have neither
    // moved nor been copied.
    EXPECT_FALSE(box->ItemHolders()[0]->HasItem());
}

TEST_F(BuildingLevel, TheMenuOpensWithThePlanAndItsEntriesChooseThePiece) {
    ASSERT_TRUE(Run("give \"Building Plan\" 1 Hotbar").ok);
    ASSERT_TRUE(Run("equip \"Building Plan\"").ok);
    Frames(30);
    // Starting the activity can be refused, and without it there would be no open window to test.
    ASSERT_TRUE(player->SelectBuildable.TryStart());
    Frames(2);
    SceneObject* window = engine->Find(kBuildingWindowName);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->GetComponent<gui::Window>()->IsOpen());

    SceneObject* walls = window->FindDescendant("Walls Category");
    ASSERT_NE(walls, nullptr);
    // The handler is called directly in place of a mouse click. It must bring up the category's
    // entries, which is why the entry is checked to be active before it is pressed.
    walls->GetComponent<BuildingCategory>()->OnPointerDown(PointerEventData{});
    SceneObject* entry = window->FindDescendant("Wooden Wall Entry");
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->ActiveInHierarchy());
    entry->GetComponent<Button>()->Press();
    // The first Get reads the player's value, a handle, and the second takes the plain pointer out
    // of it.
    BuildingPiece* chosen = player->SelectedBuildable.Get().Get();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->Name(), "Wooden Wall");
    EXPECT_TRUE(player->GameObject().GetComponent<PlayerBuilder>()->GetBuildingHelpers().PreviewExists());
    // Ending the activity has to succeed, and the build buttons must be active straight
    // afterwards.
    ASSERT_TRUE(player->SelectBuildable.TryStop());
    EXPECT_TRUE(engine->Find(kBuildButtonsName)->ActiveSelf());
}

}  // namespace
}  // namespace cw::test
