#pragma once
// Line breaks for panels whose text does not wrap by itself: a text is broken at spaces so that
// no line is longer than a number of characters that fits the panel.

#include <cstddef>
#include <string>
#include <string_view>

namespace cw {

/// `text` with each of its lines broken at spaces into pieces of at most `lineLength`
/// characters (a longer word stays whole); a length of 0 leaves it as it is.
std::string WrapText(std::string_view text, size_t lineLength);

}  // namespace cw
