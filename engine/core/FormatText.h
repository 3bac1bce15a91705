#pragma once
// The one formatter of the game's "{0}" texts: fixed messages, log lines, labels and the
// authored description lines. Numbered placeholders ("{0}", "{1}", ...) take their
// arguments; "{{" and "}}" stand for literal braces; "{0,5}" pads to a width (negative: to
// the left); a ":format" part after the number is accepted and ignored, since arguments
// arrive already as text.
//
// `FormatText` is for the game's own texts and never fails: a placeholder without an
// argument stays as written and a malformed text comes back unchanged, so a text edited to
// lose or garble its placeholder still shows. `TryFormatText` is the strict form, for
// authored texts whose mistakes are reported.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

/// The widest padding a placeholder may ask for, and the longest text a pattern may expand to:
/// an authored text cannot make the game allocate without bound.
inline constexpr int kFormatMaxWidth = 256;
inline constexpr size_t kFormatMaxLength = 16 * 1024;

/// Replaces every placeholder in `pattern` with its argument. False (and `out` unspecified)
/// when a placeholder names a missing argument, the braces are malformed, a width is above
/// `kFormatMaxWidth` or the text would grow beyond `kFormatMaxLength`.
bool TryFormatText(std::string_view pattern, const std::vector<std::string>& arguments, std::string& out);

/// `pattern` with its placeholders replaced by `arguments`; never fails (see above).
std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> arguments);

}  // namespace cw
