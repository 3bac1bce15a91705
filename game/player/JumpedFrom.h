#pragma once

#include <cstdint>

namespace cw {

/// Where the last jump started.
enum class JumpedFrom : int32_t { Ground = 0, Ladder = 1 };

}  // namespace cw
