#pragma once
// The inventory scene with recipes and the crafting queue on its panel: the test items get
// recipes (Torch: 1 Wood + 1 Stone in 2 s; Stone Axe: 2 Wood + 3 Stone in 5 s; Arrow:
// 1 Wood in 1 s; Campfire: 3 Wood + 5 Stone in 4 s), and the queue's element template
// shows its countdown text and progress bar.

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/crafting/CraftData.h"
#include "game/crafting/CraftingQueue.h"
#include "game/crafting/QueueElement.h"
#include "tests/support/InventoryScene.h"

namespace cw::test {

class CraftingScene : public InventoryScene {
protected:
    static constexpr const char* kElementTemplate = "Test Queue Element";

    /// Gives `item` a recipe of `duration` seconds needing `required`.
    void SetRecipe(int id, int duration, std::vector<RequiredItem> required) {
        auto recipe = std::make_shared<Recipe>();
        recipe->m_Duration = duration;
        recipe->m_RequiredItems = std::move(required);
        ItemData& item = Mutable(id);
        item.m_IsCraftable = true;
        item.m_Recipe = std::move(recipe);
    }
    ItemData& Mutable(int id) { return const_cast<ItemData&>(*Data(id)); }

    /// The inventory scene, the recipes, and the queue (when `withQueue`).
    void BuildCraftingScene(bool withQueue = true, bool withInventoryReference = true) {
        BuildScene();
        SetRecipe(InventoryItems::kTorch, 2, {{"Wood", 1}, {"Stone", 1}});
        SetRecipe(InventoryItems::kStoneAxe, 5, {{"Wood", 2}, {"Stone", 3}});
        SetRecipe(InventoryItems::kArrow, 1, {{"Wood", 1}});
        SetRecipe(InventoryItems::kCampfire, 4, {{"Wood", 3}, {"Stone", 5}});
        if (!withQueue) return;
        engine->RegisterTemplate(kElementTemplate, [](SceneObject& root) {
            QueueElement& element = root.AddComponent<QueueElement>();
            SceneObject& text = root.GetScene().CreateObject("Time", &root.GetTransform());
            element.m_RemainedTime = Handle<Text>(&text.AddComponent<Text>());
            SceneObject& bar = root.GetScene().CreateObject("Bar", &root.GetTransform());
            element.m_ProgressBar = Handle<Image>(&bar.AddComponent<Image>());
        });
        engine->Build([&] {
            SceneObject& panel = Make("Crafting Queue");
            queue = &panel.AddComponent<CraftingQueue>();
            SceneObject& list = Make("Elements", &panel.GetTransform());
            SceneObject* original = engine->Instantiate(kElementTemplate, {}, {}, &panel.GetTransform());
            queue->m_QueueElementTemplate = Handle<QueueElement>(original->GetComponent<QueueElement>());
            queue->m_QueueParent = Handle<SceneObject>(&list);
            if (withInventoryReference) queue->m_Inventory = Handle<ItemContainer>(Container("Inventory"));
        });
        Frames(1);  // Start: the queue becomes the tryer
    }

    /// Puts `count` of item `id` into the inventory.
    void Give(int id, int count) {
        int added = 0;
        inventory->AddItemToCollection(id, count, "Inventory", added);
        ASSERT_EQ(added, count);
    }
    int Count(const char* name) const { return inventory->GetItemCount(name); }
    bool Craft(int id, int amount) { return inventory->CraftItem.Try(CraftData{Data(id), amount}); }

    /// The elements under the queue's list, top first.
    std::vector<QueueElement*> Shown() const {
        std::vector<QueueElement*> out;
        for (Transform* child : queue->m_QueueParent->GetTransform().Children())
            if (auto* e = child->GameObject().GetComponent<QueueElement>(); e && !e->IsDestroying())
                out.push_back(e);
        return out;
    }
    static std::string TimeText(const QueueElement& e) { return e.m_RemainedTime->GetText(); }
    static float Fill(const QueueElement& e) { return e.m_ProgressBar->FillAmount(); }

    CraftingQueue* queue = nullptr;
};

}  // namespace cw::test
