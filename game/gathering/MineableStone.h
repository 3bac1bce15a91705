#pragma once
// A rock to break with a rock-breaking tool.

#include "game/gathering/MineableObject.h"

namespace cw {

class MineableStone : public MineableObject {};

}  // namespace cw
