#pragma once
// What weapons and projectiles damage: creature hit boxes, mineable trees and rocks,
// building pieces. The receiver decides what the health event does to it.

#include "game/core/HealthEventData.h"

namespace cw {

class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual void ReceiveDamage(const HealthEventData& data) = 0;
};

}  // namespace cw
