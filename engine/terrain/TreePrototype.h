#pragma once
// A kind of terrain tree: its name and, optionally, the template a renderer or the game
// builds for it.

#include <string>

namespace cw {

struct TreePrototype {
    std::string name;
    std::string templateName;  // empty when the tree has no template
};

}  // namespace cw
