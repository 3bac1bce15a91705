#pragma once
// The panel that tells what an item is: while the pointer rests on a slot that holds an item
// (and nothing is being dragged), a panel beside the slot shows the item's name, its
// description lines and its main properties. It sits on the interface's canvas and never
// catches the pointer.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace cw {

class ItemDragHandler;
class SavableItem;
class Slot;
class Text;

class ItemTooltip : public Component {
public:
    Handle<SceneObject> m_Panel;
    Handle<Text> m_Title;
    Handle<Text> m_Body;
    Handle<ItemDragHandler> m_DragHandler;

    /// The body for `item`: its description lines (wrapped), then its main properties, one per
    /// line, except those a description line already names.
    static std::string Describe(const SavableItem& item);
    /// The slot whose item is shown, or null.
    Slot* ShownSlot() const;

    void LateUpdate() override;

private:
    void Show(Slot& slot);

    Handle<Slot> m_Shown;
};

/// Builds the tooltip's panel on `canvasRoot` (as its last child, so it is drawn over the
/// slots) with the tooltip component.
ItemTooltip& BuildItemTooltip(SceneObject& canvasRoot, ItemDragHandler* dragHandler);

}  // namespace cw
