#pragma once
// Rich-text markup: <b>, <i>, <size=N>, <color=NAME> and <color=#RRGGBB> (also #RGB,
// #RRGGBBAA), each closed by </b>, </i>, </size>, </color>; tags nest. What is not a
// well-formed tag (an unknown tag, a bad value, a closing tag that does not close the
// innermost open tag of its kind) is kept as literal text, so player-facing messages never
// lose characters. A tag left open applies to the end of the text.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/TextRun.h"

namespace cw {

namespace RichText {

/// Splits `text` into styled runs, starting from the base style; adjacent runs of the same
/// style are merged and empty runs dropped.
std::vector<TextRun> Parse(std::string_view text, const Color& baseColor, int baseSize, bool baseBold = false,
                           bool baseItalic = false);
/// The text with all well-formed tags removed.
std::string StripTags(std::string_view text);

}  // namespace RichText
}  // namespace cw
