#pragma once
// The items a fresh player starts with: when the component first becomes active, and only
// when the player save has nothing to load (a restart must not hand out another axe), each
// inventory entry in order goes to the controller's "Inventory", then each hotbar entry to
// the "Hotbar". What the controller could not add is not reported here.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace cw {

class StartupItems : public Component {
public:
    struct ItemToAdd {
        std::string m_Name;
        int m_Count = 1;

        const std::string& Name() const { return m_Name; }
        int Count() const { return m_Count; }
    };

    std::vector<ItemToAdd> m_InventoryItems;
    std::vector<ItemToAdd> m_HotbarItems;
    /// Whether this start is fresh; empty: SaveReset::IsFreshStart.
    std::function<bool()> m_IsFreshStart;

    void Start() override;
    /// Adds every entry (no fresh-start check); false without an inventory controller.
    bool AddItems();
    bool Granted() const { return m_Granted; }

private:
    bool m_Done = false;
    bool m_Granted = false;
};

}  // namespace cw
