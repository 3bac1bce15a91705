/*
 * Stores the fill, testing NaN first because std::clamp would pass it through.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace cw {

void Image::SetFillAmount(float amount) {
    m_FillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace cw
