#pragma once
// The game's shared enumerations. Each is stored as a 32-bit integer, and the numbers are
// part of the save texts and the authored data, so they never change (InventoryState has
// no 5 on purpose).

#include <cstdint>

namespace cw {

struct ET {
    enum class InventoryState : int32_t {
        Closed = 0,
        Normal = 1,
        Loot = 2,
        Furnace = 3,
        Anvil = 4,
        Campfire = 6
    };
    enum class TimeOfDay : int32_t { Day = 0, Night = 1 };
    enum class ActionRepeatType : int32_t { Single = 0, Repetitive = 1 };
    enum class PointOrder : int32_t { Sequenced = 0, Random = 1 };
    enum class AIMovementState : int32_t { Idle = 0, Walking = 1, Running = 2 };
    enum class BuildableType : int32_t { Foundation = 0, Wall = 1, Floor = 2 };
    enum class MaterialType : int32_t { Wood = 0, Stone = 1, Metal = 2 };
    enum class InputType : int32_t { Standalone = 0, Mobile = 1 };
    enum class InputMode : int32_t { Buttons = 0, Axes = 1 };
    /// `Engine`: an axis of the platform's own input axis set.
    enum class StandaloneAxisType : int32_t { Engine = 0, Custom = 1 };
    enum class MobileAxisType : int32_t { Custom = 0 };
    enum class ButtonState : int32_t { Down = 0, Up = 1 };
    enum class CharacterType : int32_t { Player = 0 };
    enum class FireMode : int32_t { SemiAuto = 0, Burst = 1, FullAuto = 2 };
};

}  // namespace cw
