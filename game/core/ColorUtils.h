#pragma once
// Colours as the rich-text tags of on-screen messages want them.

#include <string>

#include "engine/math/Color.h"

namespace cw::ColorUtils {

/// "#" with red, green and blue as two upper-case hexadecimal digits each (no alpha).
std::string ColorToHex(const Color32& color);

}  // namespace cw::ColorUtils
