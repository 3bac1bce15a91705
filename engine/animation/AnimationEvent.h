#pragma once
// A call placed at a time of a state's clip: when playback passes the time, the handler
// named `function` is called on the components of the animator's object, with the
// event's string, float and int arguments.

#include <string>

namespace cw {

struct AnimationEvent {
    float time = 0;  // seconds into the clip (0 .. state length)
    std::string function;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

}  // namespace cw
