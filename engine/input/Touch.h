#pragma once
// One finger on the screen, as the input system reports it for a frame.

#include <cstdint>

#include "engine/math/Vector2.h"

namespace cw {

enum class TouchPhase : uint8_t {
    Began = 0,       // the finger touched the screen this frame
    Moved = 1,       // it moved this frame
    Stationary = 2,  // it is down and did not move
    Ended = 3,       // it was lifted this frame (reported for one frame)
    Canceled = 4,    // the platform took it away (reported for one frame)
};

struct Touch {
    int fingerId = 0;
    Vector2 position;       // pixels, origin bottom-left, y up (as the pointer)
    Vector2 deltaPosition;  // movement since the previous frame, pixels
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace cw
