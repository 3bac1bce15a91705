#pragma once
// A snapshot of the state a layer plays: its name, its normalised time (0 at the start, 1
// at the end of one pass; looping states count up through the passes), its clip length and
// its effective speed.

#include <string>
#include <string_view>

namespace cw {

struct AnimatorStateInfo {
    std::string name;  // empty when the layer plays nothing
    float normalizedTime = 0;
    float length = 0;  // seconds of one pass at speed 1
    float speed = 1;   // state speed × speed parameter × animator speed
    bool loop = false;

    /// True when this is the state named `stateName`.
    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

}  // namespace cw
