#pragma once
// Whether a physics query sees trigger volumes.

namespace cw {

enum class TriggerRule {
    Ignore,   // trigger volumes are invisible to the query
    Include,  // trigger volumes are reported like solid colliders
};

}  // namespace cw
