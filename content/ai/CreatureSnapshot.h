#pragma once
// The "creatures" field of headless snapshots: every live creature, in scene order, as
// {"kind", "position", "health", "goal", "action"} (the goal's and the head action's names,
// or null).

#include <string>

namespace cw {

class Engine;

/// The field's JSON array for `engine`.
std::string CreaturesSnapshot(const Engine& engine);

}  // namespace cw
