#pragma once
// Scene look-ups and point helpers the creature actions use.

#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"

namespace cw {

class Transform;

struct ScriptUtilities {
    /// The transforms of every active object tagged `tag`.
    static std::vector<Transform*> GetTransformsByTag(std::string_view tag);
    /// Their positions; false when no object carries the tag.
    static bool GetTransformsPositionsByTag(std::string_view tag, std::vector<Vector3>& positions);
    /// `amount` random points within `radius` of the transform, at its height, spread apart
    /// (SpreadApart).
    static std::vector<Vector3> GetRandomPositionsAroundTransform(const Transform& transform, int amount,
                                                                  float radius, float minimumSpacing);
    /// From the second point on, a point closer than `minimumSpacing` to the one before it is
    /// moved by (d, 0, d), where d is that distance.
    static void SpreadApart(std::vector<Vector3>& points, float minimumSpacing);
};

/// Turns `self` on the spot towards `target` (about the vertical only), by frame time × `speed`
/// of the way.
void RotateTowards(Transform& self, const Vector3& target, float speed);

}  // namespace cw
