#pragma once
// An interface controller with named containers whose slots come from a "Slot" template
// (background image, "Icon", "Count", "Frame" and a durability bar), over a small database:
// wood (stack 30), stone (stack 5), arrow (stack 10, Durability), axe (Tools, Durability),
// bare axe (Tools, no Durability), meat (Food).

#include <map>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/VirtualInputDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/items/GUIController.h"
#include "game/items/ItemContainer.h"
#include "game/items/ItemDatabase.h"
#include "game/items/ItemDragHandler.h"
#include "tests/game/items/ItemTestData.h"
#include "tests/support/EngineFixture.h"

namespace cw::test {

class ContainerFixture : public EngineFixture {
protected:
    ContainerFixture() : input(engine->AddSystem<Input>()), device(input) {
        engine->RegisterTemplate("Slot", [](SceneObject& root) {
            root.AddComponent<RectTransform>().SetSize({50, 50});
            root.AddComponent<Image>();  // background
            auto& slot = root.AddComponent<Slot>();
            Scene& s = root.GetScene();
            SceneObject& icon = s.CreateObject("Icon", &root.GetTransform());
            slot.m_ItemIcon = &icon.AddComponent<Image>();
            SceneObject& count = s.CreateObject("Count", &root.GetTransform());
            slot.m_StackDisplayer = &count.AddComponent<Text>();
            s.CreateObject("Frame", &root.GetTransform()).AddComponent<Image>();
            SceneObject& bar = s.CreateObject("Durability", &root.GetTransform());
            auto& durability = bar.AddComponent<DurabilityBar>();
            SceneObject& fill = s.CreateObject("Fill", &bar.GetTransform());
            durability.m_Background = &bar;
            durability.m_Bar = &fill.AddComponent<Image>();
            durability.m_ColorGradient = Gradient::Between(Color::Red(), Color::Green());
            slot.m_DurabilityBar = &durability;
        });

        ItemCategory resources{
            "Resources", {Def("wood", 30), Def("stone", 5), Def("arrow", 10, "", Props(Durability(100)))}};
        ItemCategory tools{"Tools", {Def("axe", 1, "", Props(Durability(100))), Def("bare axe", 1)}};
        ItemCategory food{"Food", {Def("meat", 5)}};
        database = std::make_shared<ItemDatabase>(std::vector<ItemCategory>{resources, tools, food});

        engine->Build([&] {
            SceneObject& root = Make("GUI");
            canvas = &root.AddComponent<Canvas>();
            controller = &root.AddComponent<GUIController>();
            controller->m_Canvas = canvas;
            dragHandler = &root.AddComponent<ItemDragHandler>();
            for (const char* name : {"Inventory", "Hotbar", "Loot", "Tools"}) {
                SceneObject& panel = Make(name, &root.GetTransform());
                auto& container = panel.AddComponent<ItemContainer>();
                container._Name = name;
                container.m_SlotTemplate = "Slot";
                container.m_SlotsParent = &Make("Slots", &panel.GetTransform());
                container.SetDatabase(database);
                containers[name] = &container;
            }
            containers["Loot"]->m_Window = &containers["Loot"]->GameObject();
            containers["Tools"]->m_RequiredCategories = {"Tools"};
        });
        Frames(1);  // Start: the drag handler subscribes
    }

    /// Gives container `name` `n` fresh holders and sets it up.
    std::vector<ItemHolderPtr>& Holders(const std::string& name, int n) {
        auto& list = holders[name];
        list.clear();
        for (int i = 0; i < n; ++i) list.push_back(std::make_shared<ItemHolder>());
        containers[name]->Setup(list);
        return list;
    }
    ItemDataPtr Kind(const std::string& name) const {
        ItemDataPtr d;
        database->FindItemByName(name, d);
        return d;
    }
    /// Puts `count` of `kind` into holder `i` of container `name`.
    void Put(const std::string& name, int i, const std::string& kind, int count,
             const PropertyValueList* values = nullptr) {
        int added = 0;
        holders[name][static_cast<size_t>(i)]->TryAddItem(Kind(kind), count, added, values);
    }
    Slot& SlotOf(const std::string& name, int i) {
        return *containers[name]->Slots()[static_cast<size_t>(i)];
    }
    int CountAt(const std::string& name, int i) {
        const auto& h = holders[name][static_cast<size_t>(i)];
        return h->HasItem() ? h->CurrentItem()->CurrentInStack() : 0;
    }
    /// A pointer event released over `over` (null: over nothing).
    static PointerEventData At(SceneObject* over) {
        PointerEventData d;
        d.PointerCurrentRaycast = Handle<SceneObject>(over);
        return d;
    }
    void HoldKey(KeyCode key) {
        device.PressKey(key);
        Frames(1);
    }
    /// Starts a drag from slot (from, i), the pointer on the slot.
    void BeginDrag(const std::string& from, int i) {
        Slot& slot = SlotOf(from, i);
        containers[from]->Slot_BeginDrag.Invoke(At(&slot.GameObject()), slot, *containers[from]);
    }
    /// Ends the drag of slot (from, i), released over `over` (null: over nothing).
    void EndDrag(const std::string& from, int i, SceneObject* over) {
        Slot& slot = SlotOf(from, i);
        containers[from]->Slot_EndDrag.Invoke(At(over), slot, *containers[from]);
    }
    /// Drags from slot (from, i) and releases over `over`.
    void DragTo(const std::string& from, int i, SceneObject* over) {
        BeginDrag(from, i);
        EndDrag(from, i, over);
    }

    Input& input;
    VirtualInputDevice device;
    std::shared_ptr<ItemDatabase> database;
    Canvas* canvas = nullptr;
    GUIController* controller = nullptr;
    ItemDragHandler* dragHandler = nullptr;
    std::map<std::string, ItemContainer*> containers;
    std::map<std::string, std::vector<ItemHolderPtr>> holders;
};

}  // namespace cw::test
