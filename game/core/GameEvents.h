#pragma once
// The happenings a newcomer's guidance and the demo's narration follow, one feed per engine:
// each sender is the component where the thing happens (a tool's loot taken, a crafted unit
// added, a pickup taken, a piece placed by the player). Values and activities that already
// say what happened (the clock's day state, the hub's Sleep) are read where they live.

#include <cstdint>
#include <string>

#include "game/core/Message.h"

namespace cw {

class Engine;

/// Loot taken from a tree or rock by a tool.
struct GatherReport {
    std::string Source;  // the object worked ("Pine Tree")
    std::string Item;
    int32_t Amount = 0;
    bool FromTree = false;  // worked with a wood-cutting tool
};

/// Units of an item that went into the inventory.
struct ItemReport {
    std::string Item;
    int32_t Amount = 0;
};

class GameEvents {
public:
    /// The engine's feed (made on first use).
    static GameEvents& Of(Engine& engine);
    /// The current engine's feed, or null outside a running engine.
    static GameEvents* Current();

    Message<GatherReport> Gathered;
    /// One message per crafted unit that reached the inventory.
    Message<ItemReport> Crafted;
    Message<ItemReport> PickedUp;
    /// The piece's name, when the player placed it (restored pieces are not placed).
    Message<std::string> Placed;
};

}  // namespace cw
