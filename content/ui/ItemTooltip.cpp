/*
 * Once a frame LateUpdate looks for a filled slot under the pointer, then either hides the panel
 * or hands the slot to Show, which rewrites the texts, fits the panel to them and places it beside
 * the slot. BuildItemTooltip puts the component on the canvas root and not on the panel: the
 * search covers the slots below that root, and hiding the panel does not switch off the component
 * that has to show it again.
 */
#include "content/ui/ItemTooltip.h"

#include <algorithm>

#include "content/ui/WidgetParts.h"
#include "engine/core/Display.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/items/ItemDragHandler.h"
#include "game/items/ItemHolder.h"
#include "game/items/SavableItem.h"
#include "game/items/Slot.h"
#include "game/ui/TextWrap.h"

namespace cw {

namespace {

constexpr float kWidth = 330, kPad = 10, kTitleHeight = 24;
constexpr size_t kLineLength = 46;  // characters of body text that fit the panel's width

using namespace widgets;

// Breaks `line` at spaces so that no piece is longer than kLineLength (a longer word stays whole).
void AppendWrapped(std::string& out, const std::string& line) {
    out += WrapText(line, kLineLength) + "\n";
}

// Decides which properties Describe lists: a value of a type not named here gets no line.
bool IsNumeric(ItemProperty::Type type) {
    using T = ItemProperty::Type;
    return type == T::Int || type == T::IntRange || type == T::RandomInt || type == T::Float ||
           type == T::FloatRange || type == T::RandomFloat;
}

}  // namespace

std::string ItemTooltip::Describe(const SavableItem& item) {
    std::string out, descriptions;
    const ItemData& data = *item.ItemData();
    for (int i = 0; i < static_cast<int>(data.Descriptions().size()); ++i) {
        const std::string line = item.GetDescription(i);
        // The unwrapped text is kept for the search below, since wrapping could break a property
        // name of two words across lines and hide it.
        descriptions += line + "\n";
        AppendWrapped(out, line);
    }
    std::string properties;
    // An item that cannot stack gets no stack line; 3 of at most 20 reads "Stack: 3 / 20".
    if (data.StackSize() > 1)
        properties += "Stack: " + std::to_string(item.CurrentInStack()) + " / " +
                      std::to_string(data.StackSize()) + "\n";
    for (const auto& value : item.CurrentPropertyValues()) {
        if (!IsNumeric(value->PayloadType())) continue;
        // The colon is part of the search, so a description that merely mentions a property's name
        // in a sentence does not suppress its line.
        if (descriptions.find(value->Name() + ":") != std::string::npos) continue;  // already said
        properties += value->Name() + ": " + value->ToString() + "\n";
    }
    properties += data.Category();
    // Each wrapped line already ends in a newline, so the extra one leaves a blank line before the
    // properties; without descriptions there is no leading gap.
    return out + (out.empty() ? "" : "\n") + properties;
}

void ItemTooltip::LateUpdate() {
    SceneObject* panel = m_Panel.Get();
    if (!panel) return;
    const ItemDragHandler* drag = m_DragHandler.Get();
    Slot* hovered = nullptr;
    // During a drag the search is skipped and hovered stays null, which hides the panel. A missing
    // drag handler counts as nothing being dragged.
    if (!drag || !drag->IsDragging()) {
        const Vector2 pointer = Input::MousePosition();
        for (Slot* slot : GameObject().GetComponentsInChildren<Slot>()) {
            const auto* rect = slot->GameObject().GetComponent<RectTransform>();
            if (slot->HasItem() && rect && rect->ContainsScreenPoint(pointer)) {
                hovered = slot;
                break;
            }
        }
    }
    if (!hovered) {
        m_Shown = {};
        if (panel->ActiveSelf()) panel->SetActive(false);
        return;
    }
    // Runs every frame while the pointer rests there, so a changed stack count or property shows
    // without moving the pointer.
    Show(*hovered);
}

// The slot must hold an item, which LateUpdate has checked; the item is used here without another
// test.
void ItemTooltip::Show(Slot& slot) {
    SceneObject& panel = *m_Panel;
    Text* title = m_Title.Get();
    Text* body = m_Body.Get();
    if (!title || !body) return;
    const SavableItemPtr item = slot.CurrentItem();
    title->SetText(item->ItemData()->DisplayName());
    body->SetText(Describe(*item));
    m_Shown = Handle<Slot>(&slot);

    auto* rect = panel.GetComponent<RectTransform>();
    // Measured after SetText, because the height follows from the new text: a body 60 high gives
    // 10 + 24 + 60 + 10 = 104, and the body's rectangle below gets 104 - 24 - 20 = 60 back.
    const float height = kPad + kTitleHeight + body->PreferredSize().y + kPad;
    rect->SetSize({kWidth, height});
    body->GameObject().GetComponent<RectTransform>()->SetSize(
        {kWidth - 2 * kPad, height - kTitleHeight - 2 * kPad});
    if (!panel.ActiveSelf()) {
        // Over every panel of the canvas, also those made after it (loot, stations, crafting).
        panel.GetTransform().SetAsLastSibling();
        panel.SetActive(true);
    }

    // Beside the slot, on its right unless that leaves the screen, and lifted so that its foot
    // stays on the screen. Its size on the screen follows from its width there (the canvas
    // scales evenly), since its rectangle is laid out again only later in the frame.
    const Rect cell = slot.GameObject().GetComponent<RectTransform>()->ScreenRect();
    const float scale = rect->ScreenRect().width / kWidth;
    const float width = kWidth * scale, screenHeight = height * scale;
    float left = cell.xMax() + 8;
    // With a display 1280 wide at scale 1, a cell from 1136 to 1200 would put the right edge at
    // 1208 + 330 = 1538, so the panel goes left to 1136 - 8 - 330 = 798.
    if (left + width > Display::Width()) left = std::max(0.0f, cell.xMin() - 8 - width);
    // Screen y grows upwards: a panel 156 high beside a cell whose top is at 90 gets its top at
    // 156 and its foot at 0. The outer limit wins for a panel taller than the screen, so the title
    // stays visible.
    const float top = std::min(std::max(cell.yMax(), screenHeight), Display::Height());
    rect->SetScreenPosition({left, top});
}

ItemTooltip& BuildItemTooltip(SceneObject& canvasRoot, ItemDragHandler* dragHandler) {
    SceneObject& panel = Child(canvasRoot, "Item Tooltip");
    // The pivot is the upper-left corner, matching the left and top that Show computes; the height
    // of 120 lasts only until Show sets the real one.
    Place(panel, {0, 0}, {0, 0}, {0, 1}, {kWidth, 120}, {0, 0});
    Paint(panel, {0.05f, 0.06f, 0.07f, 0.94f});
    SceneObject& title = Child(panel, "Title");
    PlaceTopLeft(title, {kWidth - 2 * kPad, kTitleHeight}, {kPad, kPad});
    Text& titleText = Label(title, "", 18, Text::Alignment::UpperLeft);
    titleText.SetFontStyle(Text::FontStyle::Bold);
    titleText.SetColor(kTextColor);
    SceneObject& body = Child(panel, "Body");
    PlaceTopLeft(body, {kWidth - 2 * kPad, 80}, {kPad, kPad + kTitleHeight});
    Text& bodyText = Label(body, "", 14, Text::Alignment::UpperLeft);
    bodyText.SetColor(kDimTextColor);
    panel.SetActive(false);

    ItemTooltip& tooltip = canvasRoot.AddComponent<ItemTooltip>();
    tooltip.m_Panel = Handle<SceneObject>(&panel);
    tooltip.m_Title = Handle<Text>(&titleText);
    tooltip.m_Body = Handle<Text>(&bodyText);
    tooltip.m_DragHandler = Handle<ItemDragHandler>(dragHandler);
    return tooltip;
}

Slot* ItemTooltip::ShownSlot() const {
    return m_Shown.Get();
}

}  // namespace cw
