#pragma once
// Lays out the active slot children of its object as a grid of equal cells, row by row from the
// top-left corner, so that slots a container makes from a template line up by themselves.

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace cw {

class SlotGrid : public Component {
public:
    int m_Columns = 6;
    Vector2 m_CellSize{64, 64};  // canvas units
    float m_Spacing = 6;

    /// The size the grid needs for `count` cells (canvas units).
    Vector2 SizeFor(int count) const;
    /// Places every active child with a RectTransform in its cell, but for the frame marker (named
    /// `Hotbar::kFrameName`), which keeps its place.
    void Arrange();

    // Arranged as soon as it shows, so a panel that opens never draws a frame of stacked slots.
    void OnEnable() override { Arrange(); }
    // Containers may add or hide slots at any time; arranging a few dozen rectangles is cheap.
    void LateUpdate() override { Arrange(); }
};

}  // namespace cw
