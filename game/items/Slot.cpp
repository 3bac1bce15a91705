/*
 * Draws one cell from the item in its linked holder and builds the floating copy used while
 * dragging. Linking a holder or an announcement from it leads to Refresh, which passes the current
 * item to Show and then tells the slot's own listeners. Show does all the drawing and takes the
 * item as an argument, so the drag copy can use it without a holder. SetScale runs apart from
 * this, as one named routine that a new call replaces.
 */
#include "game/items/Slot.h"

#include <algorithm>

#include "engine/core/NumberText.h"
#include "engine/render/ModelIcons.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/items/ItemContainer.h"

namespace cw {

namespace {
constexpr const char* kScaleRoutine = "SetScale";
constexpr const char* kDurability = "Durability";
}  // namespace

void Slot::Awake() {
    Refresh();
}

void Slot::OnDisable() {
    Disabled.Send(*this);
}

ItemContainer* Slot::Parent() const {
    // The cast is sound because SetParent is the sole writer of m_Parent and accepts nothing but
    // an ItemContainer.
    return static_cast<ItemContainer*>(m_Parent.Get());
}

void Slot::SetParent(ItemContainer* container) {
    m_Parent = Handle<Component>(container);
}

// All required properties must be present, but one matching category is enough. With both lists
// empty every item is allowed.
bool Slot::AllowsItem(const SavableItem& item) const {
    for (const auto& property : m_RequiredProperties)
        if (!item.HasProperty(property)) return false;
    if (m_RequiredCategories.empty()) return true;
    const std::string& category = item.ItemData() ? item.ItemData()->Category() : std::string();
    return std::find(m_RequiredCategories.begin(), m_RequiredCategories.end(), category) !=
           m_RequiredCategories.end();
}

void Slot::LinkWithHolder(ItemHolderPtr holder) {
    const auto listener = Message<cw::ItemHolder>::Listener::Bind<&Slot::On_HolderUpdated>(this);
    // The old holder must be released before m_ItemHolder is overwritten, or its announcements
    // would keep reaching this slot. Linking the same holder again removes and re-adds the
    // listener, so it stays registered once.
    if (m_ItemHolder) m_ItemHolder->Updated.RemoveListener(listener);
    m_ItemHolder = std::move(holder);
    Refresh();
    if (m_ItemHolder) m_ItemHolder->Updated.AddListener(listener);
}

void Slot::On_HolderUpdated(const cw::ItemHolder&) {
    Refresh();
}

void Slot::Show(const SavableItem* item, bool dragVisual) {
    // The icon drawn from the item's model where the window build made one; else a tile of the
    // item's colour with its letter.
    const bool modelIcon = item && item->ItemData() && ModelIcons::Has(item->ItemData()->Name());
    if (m_ItemIcon) {
        m_ItemIcon->SetEnabled(item != nullptr);
        m_ItemIcon->SetSprite(modelIcon ? ModelIcons::SpriteName(item->ItemData()->Name()) : std::string());
        // White clears the tile colour an earlier lettered item may have left on the image.
        if (modelIcon)
            m_ItemIcon->SetColor(Color::White());
        else if (item && item->ItemData())
            m_ItemIcon->SetColor(item->ItemData()->Icon().m_Color);
    }
    if (m_IconLetter) {
        m_IconLetter->SetEnabled(item != nullptr && !modelIcon);
        m_IconLetter->SetText(item && item->ItemData() ? item->ItemData()->Icon().m_Letter : std::string());
    }
    if (m_StackDisplayer) {
        // A single item shows no count in a slot, but the drag visual shows "x1"; a stack of 5
        // reads "5" in the slot and "x5" while dragged.
        const bool shown = item && (dragVisual || item->CurrentInStack() > 1);
        m_StackDisplayer->SetEnabled(shown);
        if (shown) m_StackDisplayer->SetText((dragVisual ? "x" : "") + FormatInt(item->CurrentInStack()));
    }
    if (m_DurabilityBar) {
        // The Initialized test comes first because a property look-up on an unbound item logs an
        // error. Without a durability value the bar is hidden.
        ItemProperty::Value* durability =
            item && item->Initialized() ? item->GetPropertyValue(kDurability) : nullptr;
        m_DurabilityBar->SetActive(durability != nullptr);
        if (durability) m_DurabilityBar->SetFillAmount(durability->Float().Ratio());
    }
}

void Slot::Refresh() {
    // Holding the shared pointer here keeps the item alive while Show works on the raw one.
    const SavableItemPtr item = CurrentItem();
    Show(item.get(), false);
    Refreshed.Send(*this);
}

SceneObject* Slot::GetDragTemplate(const SavableItem& item, float alpha) {
    Engine& engine = Engine::Current();
    SceneObject* copy = engine.Instantiate(GameObject(), nullptr);
    Slot* copySlot = copy ? copy->GetComponent<Slot>() : nullptr;
    if (!copySlot) {
        // A slot authored in place (not from a template) cannot be copied: draw the icon alone.
        if (copy) engine.Destroy(copy);
        copy = &GameObject().GetScene().CreateObject("Dragged Item");
        auto& rect = copy->AddComponent<RectTransform>();
        if (auto* own = GameObject().GetComponent<RectTransform>()) rect.SetSize(own->Size());
        auto& icon = copy->AddComponent<Image>();
        if (item.ItemData()) icon.SetColor(item.ItemData()->Icon().m_Color);
    } else {
        if (SceneObject* frame = copy->FindDescendant(kFrameName)) {
            // Deactivated as well as destroyed, so the frame is hidden whenever the destruction
            // takes effect.
            frame->SetActive(false);
            engine.Destroy(frame);
        }
        copySlot->Show(&item, true);
        copySlot->SetEnabled(false);
        if (auto* background = copy->GetComponent<Image>()) background->SetEnabled(false);
    }
    auto* group = copy->GetComponent<CanvasGroup>();
    if (!group) group = &copy->AddComponent<CanvasGroup>();
    group->SetAlpha(alpha);
    // The visual follows the pointer; it must not hide the slot under it from the drop.
    group->SetBlocksRaycasts(false);
    return copy;
}

void Slot::SetScale(const Vector3& scale, float duration) {
    StopRoutine(kScaleRoutine);
    // A stopped routine never reaches its last line, so the flag is cleared here.
    m_ScaleSetter = false;
    if (duration <= 0 || !IsActiveAndEnabled()) {
        GetTransform().SetLocalScale(scale);
        return;
    }
    m_ScaleSetter = true;
    StartRoutine(C_SetScale(scale, duration), kScaleRoutine);
}

// The parameters are taken by value because the routine outlives the call that started it. It
// starts from the scale found at that time, so replacing a running animation causes no jump. With
// a duration of 0.2 and frames of 0.15 seconds the factors are 0.75 and then 1, capped from 1.5.
Routine Slot::C_SetScale(Vector3 scale, float duration) {
    const Vector3 from = GetTransform().LocalScale();
    float elapsed = 0;
    while (elapsed < duration) {
        co_await NextFrame{};
        elapsed += Time::Delta();
        GetTransform().SetLocalScale(Vector3::Lerp(from, scale, std::min(elapsed / duration, 1.0f)));
    }
    m_ScaleSetter = false;
}

}  // namespace cw
