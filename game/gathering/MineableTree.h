#pragma once
// A tree to fell with a wood-cutting tool.

#include "game/gathering/MineableObject.h"

namespace cw {

class MineableTree : public MineableObject {};

}  // namespace cw
