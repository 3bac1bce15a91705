/*
 * Phases of a shake, derived on demand rather than stored.
 */
#pragma once

#include <cstdint>

namespace cw {

enum class ShakeState : int32_t { FadingIn = 0, FadingOut = 1, Sustained = 2, Inactive = 3 };

}  // namespace cw
