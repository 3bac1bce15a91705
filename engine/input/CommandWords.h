#pragma once
// Splitting a command line into words, as input scripts and the console write them:
// blanks separate words, double quotes group words ("Mouse X"), `\"` and `\\` escape
// inside quotes, and '#' outside quotes starts a comment.

#include <string>
#include <string_view>
#include <vector>

namespace cw {

/// Appends the words of `line` to `words`; false (with `error` set) for an unterminated quote.
bool SplitCommandWords(std::string_view line, std::vector<std::string>& words, std::string& error);

}  // namespace cw
