#pragma once
// A vital that falls steadily (thirst, hunger) and hurts periodically while empty.

#include "game/core/Attempt.h"
#include "game/core/HealthEventData.h"
#include "game/core/Value.h"

namespace cw {

struct StatDepleter {
    /// Amount lost per second.
    float m_DepletionRate = 1.0f;
    /// Health lost per period while empty (before resistance and defense).
    float m_Damage = 3.0f;
    /// Seconds between two damages while empty.
    float m_DamagePeriod = 3.0f;
    float m_LastDamageTime = 0;

    /// One frame: lowers `stat` (clamped to 0..100) and, while it is empty and a period has
    /// passed since the last damage, tries `healthChanger` with the damage.
    void Update(Value<float>& stat, Attempt<HealthEventData>& healthChanger);
};

}  // namespace cw
