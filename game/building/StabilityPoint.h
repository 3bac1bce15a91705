#pragma once
// A short probe from a point of a piece: the piece is stable there when the ray meets
// something that is not the piece itself.

#include <cstdint>
#include <string>

#include "engine/math/Vector3.h"

namespace cw {

class BuildingPiece;

struct StabilityPoint {
    std::string m_Name;
    Vector3 m_Position;
    Vector3 m_Direction{0, -1, 0};
    float m_Distance = 0.2f;

    StabilityPoint GetClone() const { return *this; }
    bool IsStable(BuildingPiece& piece, uint32_t mask) const;
};

}  // namespace cw
