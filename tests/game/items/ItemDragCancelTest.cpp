// Drags that lose their end event: the inventory panel closes, the slot is disabled or
// destroyed, or the drag handler itself goes away while an item is carried. The item must
// come back where it came from, never vanish with the drag.

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>

#include "tests/game/items/ContainerFixture.h"

namespace cw::test {
namespace {

class DragCancel : public ContainerFixture {
protected:
    DragCancel() {
        Holders("Inventory", 3);
        Holders("Hotbar", 2);
    }
    /// Counted over the holders: a destroyed slot no longer shows its holder.
    int Total(const std::string& kind) {
        int total = 0;
        for (const auto& [name, list] : holders)
            for (const auto& h : list)
                if (h->HasItem() && h->CurrentItem()->Name() == kind)
                    total += h->CurrentItem()->CurrentInStack();
        return total;
    }
};

// Each way an inventory drag can end without its end event, applied to inventory slot 1.
enum class Way { PanelDeactivated, SlotDisabled, SlotDestroyed, HandlerDisabled, HandlerDestroyed };

struct Cancellation {
    const char* name;
    Way way;
};
// Names the case in test listings (instead of a dump of its bytes).
void PrintTo(const Cancellation& c, std::ostream* os) {
    *os << c.name;
}

const Cancellation kCancellations[] = {
    {"PanelDeactivated", Way::PanelDeactivated}, {"SlotDisabled", Way::SlotDisabled},
    {"SlotDestroyed", Way::SlotDestroyed},       {"HandlerDisabled", Way::HandlerDisabled},
    {"HandlerDestroyed", Way::HandlerDestroyed},
};

class DragCancelBy : public DragCancel, public ::testing::WithParamInterface<Cancellation> {
protected:
    void Cancel() {
        switch (GetParam().way) {
            case Way::PanelDeactivated:
                containers["Inventory"]->GameObject().SetActive(false);
                break;
            case Way::SlotDisabled:
                SlotOf("Inventory", 1).SetEnabled(false);
                break;
            case Way::SlotDestroyed:
                engine->Destroy(&SlotOf("Inventory", 1).GameObject());
                Frames(1);
                break;
            case Way::HandlerDisabled:
                dragHandler->SetEnabled(false);
                break;
            case Way::HandlerDestroyed:
                engine->Destroy(dragHandler);
                Frames(1);
                break;
        }
    }
    bool StillDragging() {
        // After its destruction the handler cannot be asked; it is then certainly idle.
        return engine->FindObjectOfType<ItemDragHandler>(true) && dragHandler->IsDragging();
    }
};

TEST_P(DragCancelBy, AWholeDragPutsTheSameItemBackIntoItsHolder) {
    const PropertyValueList worn = Props(Durability(40));
    Put("Inventory", 1, "arrow", 6, &worn);
    const SavableItemPtr arrows = holders["Inventory"][1]->CurrentItem();
    BeginDrag("Inventory", 1);
    ASSERT_FALSE(holders["Inventory"][1]->HasItem());
    Handle<SceneObject> visual(dragHandler->DraggedVisual());

    Cancel();

    EXPECT_FALSE(StillDragging());
    EXPECT_EQ(holders["Inventory"][1]->CurrentItem(), arrows) << "the very object, with its values";
    EXPECT_EQ(arrows->CurrentInStack(), 6);
    Frames(1);
    EXPECT_TRUE(visual.IsEmpty()) << "the drag visual is gone";
}

TEST_P(DragCancelBy, ASplitDragGivesTheCarriedHalfBackToItsStack) {
    Put("Inventory", 0, "stone", 5);  // first fit must pass over another kind to reach home
    Put("Inventory", 1, "wood", 9);
    HoldKey(KeyCode::LeftShift);
    BeginDrag("Inventory", 1);
    ASSERT_EQ(CountAt("Inventory", 1), 5);

    Cancel();

    EXPECT_FALSE(StillDragging());
    EXPECT_EQ(Total("wood"), 9);
    EXPECT_EQ(CountAt("Inventory", 1), 9) << "first fit finds the stack it was split from";
}

INSTANTIATE_TEST_SUITE_P(Items, DragCancelBy, ::testing::ValuesIn(kCancellations),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(DragCancel, AnEndArrivingAfterTheCancelChangesNothing) {
    Put("Inventory", 1, "axe", 1);
    BeginDrag("Inventory", 1);
    SlotOf("Inventory", 1).SetEnabled(false);
    SlotOf("Inventory", 1).SetEnabled(true);
    EndDrag("Inventory", 1, &SlotOf("Hotbar", 0).GameObject());
    EXPECT_TRUE(holders["Inventory"][1]->HasItem());
    EXPECT_FALSE(holders["Hotbar"][0]->HasItem());
}

TEST_F(DragCancel, TheHolderIsHomeWhenItsSlotShowsAnotherHolderNow) {
    std::vector<ItemHolderPtr> original = holders["Inventory"];
    Put("Inventory", 1, "axe", 1);
    const SavableItemPtr axe = original[1]->CurrentItem();
    BeginDrag("Inventory", 1);
    Holders("Inventory", 3);  // the panel now shows other holders in the same slots
    dragHandler->CancelDrag();
    EXPECT_EQ(original[1]->CurrentItem(), axe);
    EXPECT_EQ(containers["Inventory"]->GetItemCount("axe"), 0);
}

TEST_F(DragCancel, WhenEveryPlaceFilledMeanwhileTheItemIsDroppedIntoTheWorld) {
    const PropertyValueList worn = Props(Durability(40));
    Put("Inventory", 1, "axe", 1, &worn);
    const SavableItemPtr axe = holders["Inventory"][1]->CurrentItem();
    SavableItemPtr dropped;
    auto drop = [&](const SavableItemPtr& item, Slot*) {
        dropped = item;
        return true;
    };
    dragHandler->SetDropTryer(ItemDragHandler::DropTryer::Bind(drop));
    BeginDrag("Inventory", 1);
    for (int i = 0; i < 3; ++i) Put("Inventory", i, "stone", 5);  // crafting filled the panel
    containers["Inventory"]->GameObject().SetActive(false);
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->ItemData(), axe->ItemData());
    EXPECT_EQ(dropped->GetPropertyValue("Durability")->Float().Current(), 40) << "with its own values";
    EXPECT_EQ(containers["Inventory"]->GetItemCount("stone"), 15);
}

// A listener of the holders that switches something off the first time it hears of an item.
struct OnFirstItem {
    std::function<void()> act;
    bool done = false;
    void On(const ItemHolder& holder) {
        if (done || !holder.HasItem()) return;
        done = true;
        act();
    }
    Message<ItemHolder>::Listener Listener() {
        return Message<ItemHolder>::Listener::Bind<&OnFirstItem::On>(this);
    }
};

TEST_F(DragCancel, APanelClosingWhileTheDropIsPlacedDoesNotPlaceTheItemTwice) {
    Put("Inventory", 1, "axe", 1);
    const SavableItemPtr axe = holders["Inventory"][1]->CurrentItem();
    OnFirstItem closeInventory{[&] { containers["Inventory"]->GameObject().SetActive(false); }};
    holders["Hotbar"][0]->Updated.AddListener(closeInventory.Listener());
    BeginDrag("Inventory", 1);
    EndDrag("Inventory", 1, &SlotOf("Hotbar", 0).GameObject());
    EXPECT_TRUE(closeInventory.done);
    EXPECT_EQ(holders["Hotbar"][0]->CurrentItem(), axe);
    EXPECT_FALSE(holders["Inventory"][1]->HasItem()) << "one object, one holder";
    holders["Hotbar"][0]->Updated.RemoveListener(closeInventory.Listener());
}

TEST_F(DragCancel, AHandlerSwitchedOffByThePutBackDoesNotPutBackTwice) {
    Put("Inventory", 1, "wood", 6);
    OnFirstItem switchOff{[&] { dragHandler->SetEnabled(false); }};
    BeginDrag("Inventory", 1);
    holders["Inventory"][1]->Updated.AddListener(switchOff.Listener());
    SlotOf("Inventory", 1).SetEnabled(false);
    EXPECT_TRUE(switchOff.done);
    EXPECT_EQ(Total("wood"), 6);
    holders["Inventory"][1]->Updated.RemoveListener(switchOff.Listener());
}

TEST_F(DragCancel, AnotherSlotsEndDragDoesNotEndThisDrag) {
    // A second button dragging on another slot: its begin is ignored and so must be its end.
    Put("Inventory", 0, "axe", 1);
    Put("Inventory", 1, "meat", 2);
    const SavableItemPtr axe = holders["Inventory"][0]->CurrentItem();
    BeginDrag("Inventory", 0);
    BeginDrag("Inventory", 1);
    EndDrag("Inventory", 1, &SlotOf("Hotbar", 0).GameObject());
    EXPECT_TRUE(dragHandler->IsDragging());
    EXPECT_EQ(dragHandler->DraggedItem(), axe);
    EXPECT_EQ(CountAt("Inventory", 1), 2);
    EXPECT_FALSE(holders["Hotbar"][0]->HasItem());

    EndDrag("Inventory", 0, &SlotOf("Hotbar", 0).GameObject());
    EXPECT_EQ(holders["Hotbar"][0]->CurrentItem(), axe);
}

}  // namespace
}  // namespace cw::test
