#pragma once
// Where the running program's file is, so data installed beside it can be found.

#include <string>

namespace cw {

/// The folder holding the running executable (no trailing slash); empty when it cannot be told.
std::string ExecutableDirectory();

}  // namespace cw
