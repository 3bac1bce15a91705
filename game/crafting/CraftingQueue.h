#pragma once
// The crafting queue on its panel: the tryer of the inventory controller's CraftItem. An
// accepted request becomes a queue element (the newest shown first) that took its
// materials at once; elements are worked one at a time, oldest first.
//
// Two choices keep the queue from sticking: the queue listens for an element's Complete
// before starting it (an element that finishes at once, such as one of a zero-second
// recipe, still moves the queue on), and elements already finishing in this frame do not
// count as present.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/crafting/CraftData.h"
#include "game/crafting/QueueElement.h"

namespace cw {

class InventoryController;
class ItemContainer;

class CraftingQueue : public Component {
public:
    static constexpr std::string_view kNoInventoryError =
        "The inventory is not assigned as a reference in the inspector!";

    /// The tryer: false when the queue is full or the request cannot be made (no item, no
    /// recipe, an amount below 1, or the inventory lacks the materials for all units).
    bool Try_CraftItem(CraftData& craftData);
    /// Starts the oldest waiting element, if any.
    void StartNext();
    void On_CraftingCanceled(const QueueElement& element);

    /// The elements present (working and waiting), as counted for the limit.
    int32_t ElementCount() const;
    /// The element crafting now, or null.
    QueueElement* ActiveElement() const;
    /// The waiting elements; the newest first, the next to start last.
    const std::vector<Handle<QueueElement>>& Waiting() const { return m_Queue; }

    void Start() override;
    void OnDestroy() override;

    // Configured.
    Handle<ItemContainer> m_Inventory;
    Handle<QueueElement> m_QueueElementTemplate;
    Handle<SceneObject> m_QueueParent;
    int32_t m_MaxElements = 8;

private:
    void Begin(QueueElement& element);

    std::vector<Handle<QueueElement>> m_Queue;
    Handle<QueueElement> m_ActiveElement;
    Handle<InventoryController> m_Controller;
};

}  // namespace cw
