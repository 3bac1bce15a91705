#pragma once
// Keeps the contents of one of the level's own loot containers (the chests, the well) across
// restarts, in the store under one key per container named after it. At level start a stored
// record takes the place of the starting items; the record is written when the loot screen on
// the container closes, after a refill added something, and at quit while its screen is open.
// An unreadable record leaves the starting items, with a warning. Placed storage boxes are
// not kept here: the scene save keeps them with their pieces.

#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace cw {

class LootObject;

class LootContainerSave : public Component {
public:
    static constexpr std::string_view kKeyPrefix = "LOOT_CONTAINER.";

    /// The store key of the container `name`: the prefix, then the name with letters and
    /// digits kept, spaces as "_" and every other byte as "%" and two upper-case hex digits
    /// ("Supply Chest" gives "LOOT_CONTAINER.Supply_Chest"), so distinct names never share a
    /// key. Empty for an empty name (such a container is not kept).
    static std::string KeyFor(std::string_view name);
    /// The warning logged when the record under `key` of container `name` cannot be read.
    static std::string UnreadableWarning(std::string_view name, std::string_view key);

    // Configured.
    /// The container's name, which names its key.
    std::string m_Name;
    /// The container kept; the LootObject on this object when empty.
    Handle<LootObject> m_Container;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    /// Writes the container's contents under its key (nothing before its holders exist).
    void Save();
    /// Puts the stored contents into the container in place of what it holds; false (and
    /// nothing changed) when there is no record or it cannot be read.
    bool Restore();

    void On_ContainerClosed();
    void On_ContainerRestocked();

private:
    LootObject* Container();
    void Listen(bool on);

    bool m_Listening = false;
};

}  // namespace cw
