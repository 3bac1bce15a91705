#pragma once
// How a sound bank picks its next clip.

namespace cw {

enum class ItemSelectionMethod {
    Randomly = 0,                // uniform over all clips
    RandomlyButExcludeLast = 1,  // uniform over all clips but the one played last
    InSequence = 2,              // the one after the last, wrapping
};

}  // namespace cw
