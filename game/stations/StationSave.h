#pragma once
// What a station asks to have its contents written under its id. The level's scene save
// implements it and registers itself with the engine when it wakes; stations find it there,
// so they need no link to the save's own module. It is a plain interface (the save is also
// the building code's placement save, and a component has one base).

#include <cstdint>

namespace cw {

class Component;

class StationSave {
public:
    virtual ~StationSave() = default;
    /// Writes the item records of the station whose id is `id`.
    virtual void SaveObjectItems(int32_t id) = 0;

    /// Makes `save`, which lives as long as `owner`, the one stations of the current engine find.
    static void Provide(Component& owner, StationSave& save);
    /// The save registered in the current engine (null when none, or its owner is gone).
    static StationSave* Find();
};

}  // namespace cw
