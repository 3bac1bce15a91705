/*
 * Pins the edge rules of two box types: the 3D Bounds is closed, so its surface and touching
 * neighbours count, while the 2D Rect includes its lower edges but not its upper ones. Each test
 * builds its own values and shares no state.
 */
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"

namespace cw {
namespace {

TEST(Bounds, MinMaxSizeAndContainment) {
    // Half the size goes to each side of the centre, so x runs from 1 - 1 = 0 to 1 + 1 = 2.
    const Bounds b = Bounds::FromCenterSize({1, 2, 3}, {2, 4, 6});
    EXPECT_EQ(b.Min(), (Vector3{0, 0, 0}));
    EXPECT_EQ(b.Max(), (Vector3{2, 4, 6}));
    EXPECT_EQ(b.Size(), (Vector3{2, 4, 6}));
    EXPECT_TRUE(b.Contains({2, 4, 6}));  // the surface counts
    EXPECT_FALSE(b.Contains({2.01f, 4, 6}));
    EXPECT_EQ(Bounds::FromMinMax({0, 0, 0}, {2, 4, 6}), b);
}

TEST(Bounds, IntersectsEncapsulateAndClosestPoint) {
    Bounds a = Bounds::FromMinMax({0, 0, 0}, {1, 1, 1});
    EXPECT_TRUE(a.Intersects(Bounds::FromMinMax({1, 1, 1}, {2, 2, 2})));  // touching
    EXPECT_FALSE(a.Intersects(Bounds::FromMinMax({1.1f, 0, 0}, {2, 1, 1})));
    // Growing never shrinks an axis: x becomes -1..1, y 0..3, and z stays 0..1 because 0.5 already
    // lies inside.
    a.Encapsulate(Vector3{-1, 3, 0.5f});
    EXPECT_EQ(a.Min(), (Vector3{-1, 0, 0}));
    EXPECT_EQ(a.Max(), (Vector3{1, 3, 1}));
    a.Encapsulate(Bounds::FromMinMax({0, 0, -2}, {0, 0, 0}));
    EXPECT_EQ(a.Min().z, -2);
    EXPECT_EQ(a.ClosestPoint({5, 1, 0}), (Vector3{1, 1, 0}));
    EXPECT_EQ(a.ClosestPoint({0, 1, 0}), (Vector3{0, 1, 0}));
    // Only x is outside, by 3 - 1 = 2, and the result is that distance squared.
    EXPECT_EQ(a.SqrDistance({3, 1, 0}), 4);
}

TEST(Rect, ContainsIncludesLowerEdgesOnly) {
    const Rect r{10, 20, 30, 40};
    EXPECT_EQ(r.xMax(), 40);
    EXPECT_EQ(r.yMax(), 60);
    EXPECT_EQ(r.center(), (Vector2{25, 40}));
    EXPECT_TRUE(r.Contains({10, 20}));
    EXPECT_FALSE(r.Contains({40, 30}));
    EXPECT_FALSE(r.Contains({20, 60}));
    // Neighbouring tiles never both claim a point.
    const Rect right{40, 20, 30, 40};
    EXPECT_NE(r.Contains({40, 30}), right.Contains({40, 30}));
}

TEST(Rect, OverlapsNeedsSharedInterior) {
    const Rect r{0, 0, 10, 10};
    EXPECT_TRUE(r.Overlaps({5, 5, 10, 10}));
    EXPECT_FALSE(r.Overlaps({10, 0, 5, 5}));  // sharing an edge only
    EXPECT_TRUE(r.Overlaps(Rect::MinMaxRect(-1, -1, 0.5f, 0.5f)));
    const Rect flipped{10, 10, -10, -10};  // negative size spans the same area
    // The lower edge is 10 + -10 = 0, not the stored x of 10.
    EXPECT_EQ(flipped.xMin(), 0);
    EXPECT_TRUE(flipped.Contains({5, 5}));
}

}  // namespace
}  // namespace cw
