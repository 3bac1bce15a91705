#pragma once
// 2-D rectangle from its lower-left corner (x, y) and its size. Contains includes the
// lower edges and excludes the upper ones, so tiled rectangles never both claim a point.

#include "engine/math/Vector2.h"

namespace cw {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    /// Rectangle spanning (xmin, ymin)..(xmax, ymax).
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return width < 0 ? x + width : x; }
    constexpr float xMax() const { return width < 0 ? x : x + width; }
    constexpr float yMin() const { return height < 0 ? y + height : y; }
    constexpr float yMax() const { return height < 0 ? y : y + height; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }

    /// True when xMin <= p.x < xMax and yMin <= p.y < yMax.
    bool Contains(const Vector2& p) const;
    /// True when the interiors of the two rectangles overlap.
    bool Overlaps(const Rect& other) const;
};

constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(const Rect& a, const Rect& b) {
    return !(a == b);
}

}  // namespace cw
