// The item inspector in a real inventory scene: what a tap shows, consuming into the hub's
// thirst, hunger and health, dismantling for part of the recipe, and dropping.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/ModelIcons.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/items/ItemInspector.h"
#include "tests/support/EquipStandIn.h"
#include "tests/support/InventoryScene.h"

namespace cw::test {
namespace {

namespace IP = ItemProperty;
using Items = InventoryItems;

// The upper bound is exclusive unless both bounds are equal: the consume test expects (10, 11) to
// draw 10 and (10, 10) to draw 10 as well. Ranges built this way give a fixed result without
// seeding any generator.
std::unique_ptr<IP::Value> Random(const char* name, int min, int max) {
    return std::make_unique<IP::Value>(name, IP::Type::RandomInt, IP::RandomInt(min, max));
}

// Builds one inspector by hand on top of the shared inventory scene. Tests put an item into a
// holder, tap its slot, then call the inspector's click handlers directly rather than pressing the
// buttons. Results are read back from the widgets, the holders and the player's values.
class ItemInspectorTest : public InventoryScene {
protected:
    // BuildScene has to run first, because the rest uses the gui, the inventory and the player.
    // The inspector's fields are then wired by hand, so the object names given here do not matter
    // to it.
    ItemInspectorTest() {
        BuildScene();
        engine->Build([&] {
            SceneObject& root = gui->GameObject();
            SceneObject& panel = Make("Inspector", &root.GetTransform());
            inspector = &panel.AddComponent<ItemInspector>();
            SceneObject& window = Make("Window", &panel.GetTransform());
            // The window is a child of the panel that carries the inspector, so hiding the window
            // leaves the inspector's own object active and able to react to the next tap.
            inspector->m_Window = Handle<SceneObject>(&window);
            auto text = [&](const char* name) {
                return Handle<Text>(&Make(name, &window.GetTransform()).AddComponent<Text>());
            };
            inspector->m_ItemName = text("Name");
            inspector->m_MainDescription = text("Main");
            inspector->m_SecondaryDescription = text("Secondary");
            inspector->m_Magazine = text("Magazine");
            inspector->m_Icon = Handle<Image>(&Make("Icon", &window.GetTransform()).AddComponent<Image>());
            auto button = [&](const char* name) {
                return Handle<Button>(&Make(name, &window.GetTransform()).AddComponent<Button>());
            };
            inspector->m_ConsumeButton = button("Consume");
            inspector->m_DismantleButton = button("Dismantle");
            inspector->m_DropButton = button("Drop");
            inspector->m_InspectableContainers = {Handle<ItemContainer>(Container("Inventory")),
                                                  Handle<ItemContainer>(Container("Hotbar"))};
        });
        inventory->State.Set(ET::InventoryState::Normal);
        // Health requests end in TryHealth, so a test checks the requested deltas in healthChanges
        // and not a health value.
        player->ChangeHealth.SetTryer(
            Attempt<HealthEventData>::GenericTryerDelegate::Bind<&ItemInspectorTest::TryHealth>(this));
        Frames(1);
    }
    // Returning true accepts every request, so consuming is never held back by the health side.
    bool TryHealth(HealthEventData& data) {
        healthChanges.push_back(data.Delta);
        return true;
    }

    /// A kind outside the database (so only its own properties count).
    static ItemDataPtr Kind(const char* name, int stack, std::vector<std::unique_ptr<IP::Value>> props,
                            RecipePtr recipe = nullptr) {
        // The definition is filled field by field and never registered with the scene's database.
        // A null recipe, the default, leaves the item with nothing to give back when dismantled.
        auto d = std::make_shared<ItemData>();
        d->m_Name = name;
        d->m_StackSize = stack;
        d->m_Descriptions = {"Main text", "Second text"};
        // The values are unique_ptrs and can only be moved, which is why props is taken by value
        // and used up here.
        for (auto& p : props) d->m_PropertyValues.push_back(std::move(p));
        d->m_Recipe = std::move(recipe);
        return d;
    }
    // The ranges are chosen so that one berry always gives 10 thirst, 10 hunger and 3 health. It
    // has no "Can Dismantle" property, so only the consume action is offered.
    static ItemDataPtr Berry() {
        std::vector<std::unique_ptr<IP::Value>> props;
        props.push_back(std::make_unique<IP::Value>("Can Consume", IP::Type::Bool, true));
        props.push_back(Random("Thirst Change", 10, 11));
        props.push_back(Random("Hunger Change", 10, 10));
        props.push_back(Random("Health Change", 3, 4));
        return Kind("Berry", 5, std::move(props));
    }
    // Durability is out of 100, so Bow(50) is half worn. Without a recipe the "Can Dismantle" flag
    // still stands, which lets a test reach the refusal that comes from the missing recipe alone.
    static ItemDataPtr Bow(float durability, bool withRecipe = true, int stack = 1) {
        std::vector<std::unique_ptr<IP::Value>> props;
        props.push_back(std::make_unique<IP::Value>("Can Dismantle", IP::Type::Bool, true));
        props.push_back(
            std::make_unique<IP::Value>("Durability", IP::Type::Float, IP::Float(durability, 100)));
        props.push_back(std::make_unique<IP::Value>("Magazine", IP::Type::IntRange, IP::IntRange(3, 0, 10)));
        auto recipe = std::make_shared<Recipe>();
        // Wood and Stone are kinds the scene's inventory knows, so what dismantling returns can be
        // counted there by name.
        recipe->m_RequiredItems = {{"Wood", 4}, {"Stone", 2}};
        return Kind("Bow", stack, std::move(props), withRecipe ? recipe : nullptr);
    }
    /// Puts `count` of `kind` into inventory slot `i` and taps it.
    Slot& TapNew(const ItemDataPtr& kind, int count, size_t i = 0) {
        // SetItem replaces whatever the slot held. Tests that need earlier items or returned
        // materials to survive pick another slot index.
        HolderOf("Inventory", i).SetItem(std::make_shared<SavableItem>(kind, count));
        return Tap(i);
    }
    // The selection is set before the pointer-up is sent, since the inspector goes by what is
    // selected when the event arrives. With the order reversed it would still see the previous
    // selection.
    Slot& Tap(size_t i) {
        Slot& slot = *Container("Inventory")->Slots().at(i);
        events->SetSelectedGameObject(&slot.GameObject());
        Container("Inventory")->Slot_PointerUp.Invoke(PointerEventData{}, slot);
        return slot;
    }
    bool Shown() const { return inspector->m_Window->ActiveSelf(); }

    ItemInspector* inspector = nullptr;
    // Deltas in the order they were requested. A test that loops over several kinds has to clear
    // the list itself.
    std::vector<float> healthChanges;
};

TEST_F(ItemInspectorTest, ATapShowsTheItemAndTheActionsItOffers) {
    TapNew(Bow(50), 1);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(inspector->m_ItemName->GetText(), "Bow");
    EXPECT_EQ(inspector->m_MainDescription->GetText(), "Main text");
    EXPECT_EQ(inspector->m_SecondaryDescription->GetText(), "Second text");
    EXPECT_EQ(inspector->m_Magazine->GetText(), "Magazine: 3 / 10");
    EXPECT_FALSE(inspector->m_ConsumeButton->GameObject().ActiveSelf());
    EXPECT_TRUE(inspector->m_DismantleButton->GameObject().ActiveSelf());

    // The second tap goes to another slot while the window is still open, so the texts and buttons
    // must be switched over from the bow and not just filled in once.
    TapNew(Berry(), 2, 1);
    EXPECT_EQ(inspector->InspectedSlot(), Container("Inventory")->Slots()[1].Get());
    EXPECT_EQ(inspector->m_Magazine->GetText(), "");
    EXPECT_TRUE(inspector->m_ConsumeButton->GameObject().ActiveSelf());
    EXPECT_FALSE(inspector->m_DismantleButton->GameObject().ActiveSelf());

    // Selection moved to nothing: the panel closes a frame later.
    events->SetSelectedGameObject(nullptr);
    Container("Inventory")->Slot_PointerUp.Invoke(PointerEventData{}, *Container("Inventory")->Slots()[5]);
    Frames(1);
    EXPECT_FALSE(Shown());
}

// The icon is the one the slots show: drawn from the item's model where the window build made
// one, else the item's coloured tile.
TEST_F(ItemInspectorTest, TheIconIsTheModelIconWhereThereIsOneElseTheColouredTile) {
    // The icon registry is shared by the whole process. It is cleared here so icons from elsewhere
    // cannot interfere, and again at the end so that "Bow" does not leak into other tests.
    ModelIcons::Clear();
    ModelIcons::Add("Bow");
    TapNew(Bow(50), 1);
    Image& icon = *inspector->m_Icon;
    EXPECT_EQ(icon.Sprite(), ModelIcons::SpriteName("Bow"));
    // White is the neutral tint: a model icon keeps its own colours, where a tile's colour would
    // dye it.
    EXPECT_EQ(icon.GetColor(), Color::White());

    // The definition is kept in a variable because the expected tile colour is read from it below.
    const ItemDataPtr berry = Berry();
    TapNew(berry, 2, 1);
    EXPECT_EQ(icon.Sprite(), "");
    EXPECT_EQ(icon.GetColor(), berry->Icon().m_Color);
    ModelIcons::Clear();
}

TEST_F(ItemInspectorTest, ConsumingFeedsThirstHungerAndHealthOnceEveryThreeSeconds) {
    Slot& slot = TapNew(Berry(), 3);
    player->Thirst.Set(50);
    player->Hunger.Set(40);
    inspector->On_ConsumeClicked();
    EXPECT_FLOAT_EQ(player->Thirst.Get(), 60) << "(10, 11) always draws 10";
    EXPECT_FLOAT_EQ(player->Hunger.Get(), 50) << "(10, 10) draws 10";
    EXPECT_EQ(healthChanges, std::vector<float>{3});
    EXPECT_EQ(slot.CurrentItem()->CurrentInStack(), 2);

    // No time has passed since the first click, so the whole action is refused: neither the stack
    // nor the thirst moves.
    inspector->On_ConsumeClicked();  // within 3 s
    EXPECT_EQ(slot.CurrentItem()->CurrentInStack(), 2);
    EXPECT_FLOAT_EQ(player->Thirst.Get(), 60);
    Wait(3.05f);
    inspector->On_ConsumeClicked();
    EXPECT_EQ(slot.CurrentItem()->CurrentInStack(), 1);

    Wait(3.05f);
    inspector->On_ConsumeClicked();  // the last one
    EXPECT_FALSE(slot.HasItem());
    EXPECT_FALSE(Shown()) << "an emptied slot closes the panel";
    EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr);
    // Three accepted clicks from 40 make 40 + 3 x 10 = 70; the refused one added nothing.
    EXPECT_FLOAT_EQ(player->Hunger.Get(), 70);
}

TEST_F(ItemInspectorTest, DismantlingGivesBackAShareOfTheRecipeByWear) {
    // The cases fit 1 + 0.6 x ratio x amount, with the product rounded and the sum capped at the
    // amount. 0.625 x 4 gives 1.5, rounded to 2, so 3 come back; 0.75 x 10 gives 4.5, rounded to
    // 4, so 5. A fully worn item (ratio 0) still returns one.
    struct Case {
        float ratio;
        int amount, back;
    };
    // Halves go to the even neighbour; never more than the recipe entry took.
    for (const Case& c : {Case{0.5f, 4, 2}, Case{1, 4, 3}, Case{0, 4, 1}, Case{0.625f, 4, 3},
                          Case{0.75f, 10, 5}, Case{1, 1, 1}, Case{0, 1, 1}, Case{1, 2, 2}})
        EXPECT_EQ(ItemInspector::DismantledAmount(c.ratio, c.amount), c.back) << c.ratio << " x " << c.amount;

    // Half durability is ratio 0.5, so the recipe's 4 wood return 2, while its 2 stone both come
    // back.
    Slot& slot = TapNew(Bow(50), 1, 5);
    inspector->On_DismantleClicked();
    EXPECT_FALSE(slot.HasItem());
    EXPECT_EQ(Container("Inventory")->GetItemCount("Wood"), 2);
    EXPECT_EQ(Container("Inventory")->GetItemCount("Stone"), 2);

    // One unit of a stack is dismantled; the rest stays.
    Slot& stack = TapNew(Bow(100, true, 5), 3, 7);
    inspector->On_DismantleClicked();
    ASSERT_TRUE(stack.HasItem());
    EXPECT_EQ(stack.CurrentItem()->CurrentInStack(), 2);
    EXPECT_EQ(Container("Inventory")->GetItemCount("Wood"), 5) << "2 before, 3 for a whole unit";

    // Nothing to give back: refused, and the item stays.
    Slot& plain = TapNew(Bow(100, false), 1, 6);
    inspector->On_DismantleClicked();
    EXPECT_TRUE(plain.HasItem());
    EXPECT_EQ(Container("Inventory")->GetItemCount("Wood"), 5);
}

// The panel takes a moment to close; a tap on its buttons meanwhile finds the inspected slot
// emptied (eaten, dragged away) and none of the three actions does anything.
TEST_F(ItemInspectorTest, TheButtonsDoNothingOnceTheInspectedSlotIsEmpty) {
    // The berry can be consumed and the bow dismantled, so each of these two handlers meets a kind
    // it would otherwise act on.
    for (const ItemDataPtr& kind : {Berry(), Bow(50)}) {
        Slot& slot = TapNew(kind, 1, 4);
        HolderOf("Inventory", 4).SetItem(nullptr);
        // This is the precondition of the test: no frame has run since the holder was emptied, so
        // the inspector still points at the slot. Had it let go already, the clicks below would
        // prove nothing.
        ASSERT_EQ(inspector->InspectedSlot(), &slot);
        player->Thirst.Set(50);
        healthChanges.clear();
        inspector->On_ConsumeClicked();
        inspector->On_DismantleClicked();
        inspector->On_DropClicked();
        EXPECT_FALSE(slot.HasItem());
        EXPECT_FLOAT_EQ(player->Thirst.Get(), 50) << kind->Name();
        EXPECT_TRUE(healthChanges.empty()) << kind->Name();
        EXPECT_EQ(Container("Inventory")->GetItemCount("Wood"), 0) << kind->Name();
        EXPECT_EQ(Container("Inventory")->GetItemCount("Stone"), 0) << kind->Name();
    }
}

TEST_F(ItemInspectorTest, DroppingTheHeldItemEmptiesTheHandsFirst) {
    EquipStandIn equip;
    equip.Install(*player);
    HolderOf("Inventory", 2).SetItem(NewItem(Items::kStoneAxe));
    const SavableItemPtr axe = HolderOf("Inventory", 2).CurrentItem();
    // The hands hold the very object that lies in slot 2, not an equal copy, so dropping that slot
    // means dropping the held item.
    player->EquippedItem.Set(axe);
    Tap(2);
    inspector->On_DropClicked();
    // Asserted, because front() on an empty vector is undefined.
    ASSERT_FALSE(equip.requests.empty());
    // A null item is the request for empty hands, and it must be the first one recorded.
    EXPECT_EQ(equip.requests.front().item, nullptr);
    EXPECT_TRUE(equip.requests.front().instantly);
    EXPECT_FALSE(HolderOf("Inventory", 2).HasItem()) << "thrown into the world";
    EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr);
}

}  // namespace
}  // namespace cw::test
