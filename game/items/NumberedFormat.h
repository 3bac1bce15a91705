#pragma once
// Fills numbered placeholders ("{0}", "{1}", ...) in a text, the way description lines
// and message texts are written. "{{" and "}}" stand for literal braces; "{0,5}" pads to
// a width (negative: to the left); a ":format" part after the number is accepted and
// ignored, since arguments arrive already as text.

#include <string>
#include <string_view>
#include <vector>

namespace cw {

/// The widest padding a placeholder may ask for, and the longest text a pattern may expand to:
/// an authored text cannot make the game allocate without bound.
inline constexpr int kNumberedMaxWidth = 256;
inline constexpr size_t kNumberedMaxLength = 16 * 1024;

/// Replaces every placeholder in `pattern` with its argument. False (and `out` unspecified)
/// when a placeholder names a missing argument, the braces are malformed, a width is above
/// `kNumberedMaxWidth` or the text would grow beyond `kNumberedMaxLength`.
bool TryFormatNumbered(std::string_view pattern, const std::vector<std::string>& arguments, std::string& out);

}  // namespace cw
