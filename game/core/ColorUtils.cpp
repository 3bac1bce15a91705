/*
 * Leaves the whole conversion, format included, to the colour type's ToHex.
 */
#include "game/core/ColorUtils.h"

namespace cw::ColorUtils {

std::string ColorToHex(const Color32& color) {
    return ToHex(color);
}

}  // namespace cw::ColorUtils
