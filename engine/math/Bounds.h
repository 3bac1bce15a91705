#pragma once
// Axis-aligned box given by its centre and half size (extents).

#include "engine/math/Vector3.h"

namespace cw {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    /// Box with the given centre and full size.
    static Bounds FromCenterSize(const Vector3& center, const Vector3& size);
    /// Box spanning min..max.
    static Bounds FromMinMax(const Vector3& min, const Vector3& max);

    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    /// Full size (twice the extents).
    Vector3 Size() const { return extents * 2.0f; }
    void SetMinMax(const Vector3& min, const Vector3& max);
    /// True when the point is inside or on the surface.
    bool Contains(const Vector3& point) const;
    /// True when the boxes overlap or touch.
    bool Intersects(const Bounds& other) const;
    /// Grows the box to include the point.
    void Encapsulate(const Vector3& point);
    /// Grows the box to include another box.
    void Encapsulate(const Bounds& other);
    /// Grows the full size by `amount` on every axis.
    void Expand(float amount);
    /// The point of the box nearest to `point` (the point itself when inside).
    Vector3 ClosestPoint(const Vector3& point) const;
    /// Squared distance from the point to the box (0 inside).
    float SqrDistance(const Vector3& point) const;
};

constexpr bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
}
constexpr bool operator!=(const Bounds& a, const Bounds& b) {
    return !(a == b);
}

}  // namespace cw
