/*
 * Checks what the player's view ray reports and what the crosshair UI makes of it. The fixture
 * places the eye to look along +z at unit boxes, and Frames() must follow a move before the result
 * is checked. Results come back through the hub's RaycastData and IsCloseToAnObject, the callbacks
 * on the object hit, and the hints and crosshairs shown. Recorders write their callbacks into one
 * log owned by the fixture, so the order across several objects can be compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/IInventoryTrigger.h"
#include "game/core/InteractableObject.h"
#include "game/core/PlayerEventHandler.h"
#include "game/items/IItemPickup.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemDatabase.h"
#include "game/player/interaction/CrosshairManager.h"
#include "game/player/interaction/RaycastManager.h"
#include "tests/support/InventoryScene.h"
#include "tests/support/PhysicsFixture.h"

namespace cw {
namespace {

// Writes down what the view ray tells it.
class Recorder : public InteractableObject {
public:
    void OnRaycastStart(PlayerEventHandler&) override { calls.push_back("start " + Name()); }
    // Repeated updates of the same object collapse into one entry, so the expected log does not
    // depend on how many frames ran.
    void OnRaycastUpdate(PlayerEventHandler&) override {
        if (calls.empty() || calls.back() != "update " + Name()) calls.push_back("update " + Name());
    }
    void OnRaycastEnd(PlayerEventHandler&) override { calls.push_back("end " + Name()); }
    void OnInteract(PlayerEventHandler&) override { calls.push_back("interact " + Name()); }
    // A reference to the fixture's log, not a copy, so several recorders append to the same list;
    // it has to exist whenever a callback runs.
    std::vector<std::string>& calls;
    explicit Recorder(std::vector<std::string>& log) : calls(log) {}
};

// The smallest pickup the hint can describe: something the ray can report that also carries an
// item. Tests set `m_Item` directly.
class Pickup : public InteractableObject, public IItemPickup {
public:
    void SetItemToAdd(SavableItemPtr item) override { m_Item = std::move(item); }
    const SavableItemPtr& ItemToAdd() const override { return m_Item; }
    SavableItemPtr m_Item;
};

// A station is recognised by its interface alone, so no overrides are needed; its hint text is the
// object's name.
class Chest : public InteractableObject, public IInventoryTrigger {};

// Builds the inventory, a player with an eye one unit up, and the crosshair UI in a single build,
// with the handles between them set inside it. The UI has a default crosshair, one custom
// crosshair, a grab message and an open hint.
class ViewRay : public test::PhysicsFixture {
protected:
    ViewRay() {
        engine->Build([&] {
            SceneObject& owner = Make("Inventory Controller");
            inventory = &owner.AddComponent<InventoryController>();
            inventory->m_ItemDatabase = test::InventoryItems::MakeDatabase();
            SceneObject& p = Make("Player");
            hub = &p.AddComponent<PlayerEventHandler>();
            eye = &Make("World Camera", &p.GetTransform());
            eye->GetTransform().SetLocalPosition({0, 1, 0});
            rays = &p.AddComponent<RaycastManager>();
            rays->m_WorldCamera = Handle<Camera>(&eye->AddComponent<Camera>());

            SceneObject& ui = Make("Crosshair");
            crosshairs = &ui.AddComponent<CrosshairManager>();
            crosshairs->m_Player = Handle<PlayerEventHandler>(hub);
            crosshairs->m_DefaultCrosshair.m_Image =
                Handle<Image>(&Make("Dot", &ui.GetTransform()).AddComponent<Image>());
            CrosshairData bow;
            // This must match the item's name in the test database: it is what ties the entry to
            // the axe equipped in the last test.
            bow.m_ItemName = "Stone Axe";
            bow.m_Image = Handle<Image>(&Make("Axe Cross", &ui.GetTransform()).AddComponent<Image>());
            // The vector stores a copy, so the name and image have to be set before this line.
            crosshairs->m_CustomCrosshairs.push_back(bow);
            hint = &Make("Hint", &ui.GetTransform());
            crosshairs->m_GrabMessage.m_Root = Handle<SceneObject>(hint);
            crosshairs->m_GrabMessage.m_Text = Handle<Text>(&hint->AddComponent<Text>());
            open = &Make("Open Hint", &ui.GetTransform());
            crosshairs->m_OpenMessage = Handle<SceneObject>(open);
        });
    }
    // Adds a T to a unit box centred at `centre`, both in one build. The front face is half a unit
    // nearer than the centre: a centre at z = 1.9 puts it at 1.4. Arguments are taken by
    // reference, which lets a Recorder bind to the fixture's own log.
    template <class T, class... A>
    T& Thing(const char* name, const Vector3& centre, A&... args) {
        T* made = nullptr;
        engine->Build([&] {
            made = &Box(name, centre, {1, 1, 1}).GameObject().template AddComponent<T>(args...);
        });
        return *made;
    }
    // Sets the eye's world position at the height of the boxes' centres; the player root stays
    // where it is.
    void LookFrom(float x, float z = 0) { eye->GetTransform().SetPosition({x, 1, z}); }
    // `id` has to be one the test database holds, as the item is made from whatever the lookup
    // leaves in `data`.
    SavableItemPtr Item(int id, int count) {
        ItemDataPtr data;
        inventory->m_ItemDatabase->FindItemById(id, data);
        return std::make_shared<SavableItem>(data, count);
    }

    InventoryController* inventory = nullptr;
    PlayerEventHandler* hub = nullptr;
    SceneObject* eye = nullptr;
    RaycastManager* rays = nullptr;
    CrosshairManager* crosshairs = nullptr;
    SceneObject* hint = nullptr;
    SceneObject* open = nullptr;
    std::vector<std::string> calls;
};

TEST_F(ViewRay, StartIsReportedOnlyAfterAHitAndEndOnlyWhenNothingIsHit) {
    Thing<Recorder>("Door", {0, 1, 1.9f}, calls);
    // Door spans x from -0.5 to 0.5 and Lamp from 0.7 to 1.7, so the eye at 1.2 hits Lamp alone.
    Thing<Recorder>("Lamp", {1.2f, 1, 1.9f}, calls);
    LookFrom(-3);  // empty sky
    Frames();
    EXPECT_FALSE(hub->RaycastData.Get());
    LookFrom(0);
    Frames(3);
    LookFrom(1.2f);  // straight onto the next one
    Frames(2);
    hub->InteractOnce.Try();
    LookFrom(-3);
    Frames();
    // Coming from empty sky, Door gets an update without a start. Moving straight on to Lamp
    // starts Lamp but sends Door no end. Only the last move, onto nothing, reports an end.
    EXPECT_EQ(calls, (std::vector<std::string>{"update Door", "start Lamp", "update Lamp", "interact Lamp",
                                               "end Lamp"}));
    EXPECT_FALSE(hub->RaycastData.Get());
}

TEST_F(ViewRay, ADisabledInteractableIsNone) {
    Recorder& door = Thing<Recorder>("Door", {0, 1, 1.9f}, calls);
    door.SetEnabled(false);
    Frames();
    // The collider is still hit, so there is ray data; only its interactable flag is off.
    ASSERT_TRUE(hub->RaycastData.Get());
    EXPECT_FALSE(hub->RaycastData.Get()->ObjectIsInteractable);
    // The attempt succeeds even with nothing to interact with, so the empty log is what shows that
    // the door was not called.
    EXPECT_TRUE(hub->InteractOnce.Try());
    EXPECT_TRUE(calls.empty());
}

struct CloseCase {
    float faceDistance;
    bool close;
};

class Closeness : public ViewRay, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(Closeness, IsCloseBelowTheThresholdOnly) {
    // The ray starts on the camera's near plane, as the distances it reports do.
    const float near = rays->m_WorldCamera->NearClipPlane();
    // The half unit turns a face distance into a centre: for 0.9 the centre lies 1.4 beyond the
    // near plane.
    Thing<Recorder>("Wall", {0, 1, near + GetParam().faceDistance + 0.5f}, calls);
    Frames();
    EXPECT_EQ(hub->IsCloseToAnObject.Get(), GetParam().close);
}

// 0.99 and 1.02 bracket the threshold closely without sitting on it, where rounding could decide
// the result.
INSTANTIATE_TEST_SUITE_P(Distances, Closeness,
                         ::testing::Values(CloseCase{0.9f, true}, CloseCase{0.99f, true},
                                           CloseCase{1.02f, false}));

TEST_F(ViewRay, TheHintNamesAPickupWithItsCountAndAStationByItsName) {
    // The three objects stand 3 units apart, so the ray meets one at a time.
    Pickup& single = Thing<Pickup>("Wood Pickup", {0, 1, 1.9f});
    single.m_Item = Item(test::InventoryItems::kWood, 1);
    Pickup& stack = Thing<Pickup>("Stone Pickup", {3, 1, 1.9f});
    stack.m_Item = Item(test::InventoryItems::kStone, 5);
    Thing<Chest>("Furnace", {6, 1, 1.9f});
    Frames();
    // The pointer is kept for the whole test: the dot is hidden while a hint shows and comes back
    // once nothing is in view.
    const CrosshairData* dot = crosshairs->CurrentCrosshair();
    ASSERT_NE(dot, nullptr);
    EXPECT_TRUE(crosshairs->m_GrabMessage.IsShown());
    // A count of 1 is left out of the text; a stack of five reads "Stone x 5".
    EXPECT_EQ(crosshairs->m_GrabMessage.CurrentText(), "Wood");
    EXPECT_FALSE(dot->IsActive());
    LookFrom(3);
    Frames();
    EXPECT_EQ(crosshairs->m_GrabMessage.CurrentText(), "Stone x 5");
    EXPECT_FALSE(open->ActiveSelf());
    LookFrom(6);
    Frames();
    EXPECT_TRUE(open->ActiveSelf());
    // A station shows both the open hint and the grab message, so the text has to be replaced when
    // the view moves over from a pickup.
    EXPECT_TRUE(crosshairs->m_GrabMessage.IsShown());
    EXPECT_EQ(crosshairs->m_GrabMessage.CurrentText(), "Furnace");  // not the stale "Stone x 5"
    LookFrom(-3);
    Frames();
    EXPECT_FALSE(crosshairs->m_GrabMessage.IsShown());
    EXPECT_FALSE(open->ActiveSelf());
    EXPECT_TRUE(dot->IsActive());
}

TEST_F(ViewRay, EmptyHandsHaveTheDefaultCrosshairAndClosingTheInventoryChoosesAgain) {
    Frames();
    ASSERT_NE(crosshairs->CurrentCrosshair(), nullptr);
    EXPECT_EQ(crosshairs->CurrentCrosshair(), &crosshairs->m_DefaultCrosshair);
    EXPECT_TRUE(crosshairs->m_DefaultCrosshair.IsActive());

    while (Time::Now() <= InventoryController::kStateChangeGuard + 0.01f) Frames();
    ASSERT_TRUE(inventory->SetState.Try(ET::InventoryState::Normal));
    // Opening the inventory hides the crosshair but leaves it the current one.
    EXPECT_FALSE(crosshairs->m_DefaultCrosshair.IsActive());
    hub->EquippedItem.Set(Item(test::InventoryItems::kStoneAxe, 1));  // equipped while open: ignored
    EXPECT_EQ(crosshairs->CurrentCrosshair(), &crosshairs->m_DefaultCrosshair);
    // 40 frames are about 0.67 s, longer than the 0.5 s guard on state changes, so closing is
    // accepted.
    Frames(40);
    ASSERT_TRUE(inventory->SetState.Try(ET::InventoryState::Closed));
    // Closing looks at the equipped item again and finds the axe that was ignored while the
    // inventory was open.
    EXPECT_EQ(crosshairs->CurrentCrosshair(), &crosshairs->m_CustomCrosshairs[0]);
    EXPECT_TRUE(crosshairs->m_CustomCrosshairs[0].IsActive());
    EXPECT_FALSE(crosshairs->m_DefaultCrosshair.IsActive());
}

}  // namespace
}  // namespace cw
