#pragma once
// What the building code asks of the scene save: rewrite the placement records so that they
// list the pieces placed now. The scene save derives from this and provides itself as it
// (engine Services), so building needs nothing of the save's own module.

#include "engine/scene/Component.h"

namespace cw {

class PlacementSave : public Component {
public:
    virtual void SaveObjectPlacing() = 0;

    /// The provided save of the current engine, or null.
    static PlacementSave* Current();
};

}  // namespace cw
