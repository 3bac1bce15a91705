#pragma once
// What a station asks to have its contents written under its id. The level's scene save
// implements it and provides itself as one when it wakes; stations find it through the
// engine, so they need no link to the save's own module.

#include <cstdint>

#include "engine/scene/Component.h"

namespace cw {

class StationSave : public Component {
public:
    /// Writes the item records of the station whose id is `id`.
    virtual void SaveObjectItems(int32_t id) = 0;

    /// The save provided in the current engine, or null.
    static StationSave* Find();
};

}  // namespace cw
