#pragma once
// The anvil screen: answers the inventory's request to open an anvil, binds its input and
// result containers to the anvil's holders, lists the repair's materials in the colour of
// whether the inventory has enough of each, shows the repair progress and starts the repair
// from its button. It asks the anvil to save its contents when the screen closes.

#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/scene/Handle.h"
#include "game/core/GUIBehaviour.h"

namespace cw {

class Anvil;
class Button;
class Image;
class ItemContainer;
class Slot;
class Text;

class AnvilGUI : public GUIBehaviour {
public:
    static constexpr const char* kInputName = "Input";
    static constexpr const char* kResultName = "Result";
    static constexpr std::string_view kPlaceItemText = "<size=10><i>Place an item here...</i></size>";
    static constexpr std::string_view kNoRepairText =
        "<size=10><i>This item doesn't require repairing...</i></size>";
    static constexpr std::string_view kRequiresText = "Requires: \n";
    /// {0}: colour, {1}: item name, {2}: amount.
    static constexpr std::string_view kRequirementLine = "<color={0}>{1} x {2}</color> \n";

    Anvil* CurrentAnvil() const;
    ItemContainer* InputContainer() const;
    ItemContainer* ResultContainer() const;
    /// The text the materials list shows now.
    std::string RequiredItemsText();

    /// Tryer of OpenAnvil: only while the inventory is closed.
    bool Try_OpenAnvil(Handle<Anvil>& anvil);
    void On_ButtonClicked();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Configured.
    Handle<Text> m_RequiredItemsText;
    Color m_HasEnoughColor = Color::Yellow();
    Color m_NotEnoughColor = Color::Red();
    Handle<Image> m_ProgressBar;
    Handle<Button> m_RepairButton;

    void OnChanged_State();
    void OnChanged_RepairProgress();
    void OnChanged_InputReady();
    void On_InventorySlotRefreshed(const Slot& slot);

private:
    void Redraw();
    void Forget();
    /// "#RRGGBB" of `color`.
    static std::string Hex(const Color& color);

    Handle<ItemContainer> m_InventoryContainer;
    Handle<ItemContainer> m_InputContainer;
    Handle<ItemContainer> m_ResultContainer;
    std::string m_EnoughHex;
    std::string m_NotEnoughHex;
    Handle<Anvil> m_CurrentAnvil;
};

}  // namespace cw
