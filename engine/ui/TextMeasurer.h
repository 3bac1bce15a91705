#pragma once
// How wide text is. Layout code asks the current measurer; the default one estimates a
// monospace font (every character 0.6 x the size wide, lines 1.2 x the size high, bold 10%
// wider) so headless runs need no font. The window build installs one with real metrics.

#include <string_view>

#include "engine/math/Vector2.h"

namespace cw {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    /// The size in canvas units of one line of `text` drawn at `size` (no tags).
    virtual Vector2 Measure(std::string_view text, float size, bool bold, bool italic) const;
    /// The height of one line at `size`.
    virtual float LineHeight(float size) const;

    /// The measurer in use (the monospace estimate unless one was installed).
    static const TextMeasurer& Current();
    /// Installs `measurer` (not owned; null restores the default).
    static void Install(const TextMeasurer* measurer);
};

}  // namespace cw
