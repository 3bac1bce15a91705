#pragma once
// A half-line from an origin along a unit direction (camera rays, physics queries).
#include "engine/math/Vector3.h"
namespace cw {
struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};
    constexpr Ray() = default;
    /// A ray from `o` along `d` (normalised here; a zero `d` stays zero).
    Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d.Normalized()) {}
    /// The point `distance` along the ray.
    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};
}  // namespace cw
