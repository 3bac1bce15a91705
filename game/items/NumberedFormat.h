#pragma once
// Fills numbered placeholders ("{0}", "{1}", ...) in a text, the way description lines
// and message texts are written. "{{" and "}}" stand for literal braces; "{0,5}" pads to
// a width (negative: to the left); a ":format" part after the number is accepted and
// ignored, since arguments arrive already as text.

#include <string>
#include <string_view>
#include <vector>

namespace cw {

/// Replaces every placeholder in `pattern` with its argument. False (and `out` unspecified)
/// when a placeholder names a missing argument or the braces are malformed.
bool TryFormatNumbered(std::string_view pattern, const std::vector<std::string>& arguments, std::string& out);

}  // namespace cw
