#pragma once
// One entry of the recipe list: the item it stands for, its name and icon. It passes its
// pointer release and its loss of the selection on to the recipe inspector; while the
// pointer rests on one of the interface's selection-keeping areas it takes the selection
// back one frame later instead.

#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "game/items/ItemData.h"

namespace cw {

class RecipeSlot : public Selectable {
public:
    using BaseAction = UiEvent<const BaseEventData&, RecipeSlot&>;
    using PointerAction = UiEvent<const PointerEventData&, RecipeSlot&>;

    /// The item the slot stands for.
    ItemDataPtr Result;
    BaseAction E_Deselect;
    PointerAction PointerUp;

    /// Shows `item`: its shown name and its icon.
    void ShowRecipeForItem(const ItemDataPtr& item);

    void OnPointerUp(const PointerEventData& eventData) override;
    void OnDeselect(const BaseEventData& eventData) override;

    // Configured.
    Handle<Text> m_RecipeName;
    Handle<Image> m_Icon;
    Handle<Text> m_IconLetter;  // the letter of a lettered icon (optional)

private:
    Routine C_Reselect();
};

}  // namespace cw
