#pragma once
// One crafting request in the queue panel: it takes the materials for all its units when
// it is initialised, then (once started) counts the recipe's duration down per unit by
// frame time and puts each unit into the inventory, showing the countdown "{0}s (x{1})"
// and a progress bar. Cancelling gives back the materials of the units not yet made.
//
// A unit that finds no room in the inventory is held: the element waits, full bar, until
// the inventory can take it, and only then goes on (a cancel meanwhile refunds it).

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Message.h"
#include "game/crafting/CraftData.h"

namespace cw {

class ItemContainer;

class QueueElement : public Component {
public:
    /// {0}: seconds (a whole number), {1}: units still to make.
    static constexpr std::string_view kCountdownFormat = "{0}s (x{1})";

    /// Sent with the element itself when it is cancelled.
    Message<QueueElement> Cancel;
    /// Sent when its last unit has been made.
    Message<> Complete;

    /// Takes the materials for every unit out of `inventory` and fills the display. Only the
    /// first call acts.
    void Initialize(const CraftData& craftData, ItemContainer& inventory);
    /// Starts the countdown (nothing before Initialize).
    void StartCrafting();
    /// Gives back the materials of the units not yet made (the one in work included), sends
    /// Cancel and destroys the element. What the inventory cannot take goes to the hotbar,
    /// then into the world in front of the player.
    void CancelCrafting();

    bool IsInitialized() const { return m_Initialized; }
    /// Units not yet put into the inventory, the one in work included.
    int32_t AmountToCraftRemained() const { return m_AmountToCraftRemained; }
    const CraftData& GetCraftData() const { return m_CraftData; }
    /// True while a finished unit waits for room in the inventory.
    bool IsWaitingForRoom() const { return m_WaitingForRoom; }

    // Configured (on the template).
    Handle<Image> m_Icon;
    Handle<Text> m_IconLetter;  // the letter of a lettered icon (optional)
    Handle<Text> m_RemainedTime;
    Handle<Image> m_ProgressBar;

private:
    Routine C_Update();
    void ShowCountdown(int32_t seconds, int32_t units);
    void SetProgress(float fill);
    /// Sends Complete and destroys the element.
    void Finish();

    CraftData m_CraftData;
    ItemDataPtr m_Result;
    RecipePtr m_Recipe;  // the recipe the materials were taken by
    Handle<ItemContainer> m_Inventory;
    int32_t m_AmountToCraftRemained = 0;
    bool m_Initialized = false;
    bool m_WaitingForRoom = false;
};

}  // namespace cw
