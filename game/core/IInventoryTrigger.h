#pragma once
// What objects that open an inventory screen (stations, loot) implement, so that the
// crosshair can show the open hint over them.

namespace cw {

class IInventoryTrigger {
public:
    virtual ~IInventoryTrigger() = default;
};

}  // namespace cw
