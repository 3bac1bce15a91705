#pragma once
// A box in a piece's local space, as authored: its centre and full size.

#include "engine/math/Vector3.h"

namespace cw {

struct PieceBox {
    Vector3 m_Center;
    Vector3 m_Size;
    /// Half the size.
    Vector3 Extents() const { return m_Size * 0.5f; }
};

}  // namespace cw
