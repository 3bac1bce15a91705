#pragma once
// A building piece's health: the generic rules with the generic defaults.

#include "game/player/vitals/GenericVitals.h"

namespace cw {

class PieceVitals : public GenericVitals {};

}  // namespace cw
