#pragma once
// Clips its object and everything below it to its rectangle, for drawing and for hits (a
// scrolling list shows and accepts clicks only inside its viewport). The clip is the
// axis-aligned screen rectangle around the mask; nested masks intersect.

#include "engine/scene/Component.h"

namespace cw {

class RectMask : public Component {};

}  // namespace cw
