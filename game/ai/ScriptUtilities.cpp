/*
 * Finds tagged objects, scatters points and turns transforms. Position look-ups build on the
 * transform look-up, and generated points pass through SpreadApart before they are returned.
 */
#include "game/ai/ScriptUtilities.h"

#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace cw {

std::vector<Transform*> ScriptUtilities::GetTransformsByTag(std::string_view tag) {
    std::vector<Transform*> transforms;
    // Without a current engine the result is empty, just as when nothing carries the tag.
    if (Engine* engine = Engine::CurrentOrNull())
        for (SceneObject* object : engine->FindObjectsWithTag(tag))
            transforms.push_back(&object->GetTransform());
    return transforms;
}

bool ScriptUtilities::GetTransformsPositionsByTag(std::string_view tag, std::vector<Vector3>& positions) {
    // Cleared first, so positions from an earlier call can't survive and make the result true.
    positions.clear();
    for (Transform* t : GetTransformsByTag(tag)) positions.push_back(t->Position());
    return !positions.empty();
}

std::vector<Vector3> ScriptUtilities::GetRandomPositionsAroundTransform(const Transform& transform,
                                                                        int amount, float radius,
                                                                        float minimumSpacing) {
    std::vector<Vector3> points;
    const Vector3 center = transform.Position();
    for (int i = 0; i < amount; ++i) {
        Vector3 p = center + Random::InsideUnitSphere() * radius;
        // Dropping the vertical offset only shortens the distance from the centre, so the point
        // stays within the radius.
        p.y = center.y;
        points.push_back(p);
    }
    SpreadApart(points, minimumSpacing);
    return points;
}

void ScriptUtilities::SpreadApart(std::vector<Vector3>& points, float minimumSpacing) {
    for (size_t i = 1; i < points.size(); ++i) {
        // The previous point may already have moved. With spacing 5, points at x = 0 and x = 3
        // give d = 3, and the second goes to x = 6, z = 3.
        const float d = Vector3::Distance(points[i], points[i - 1]);
        if (d < minimumSpacing) points[i] = points[i] + Vector3{d, 0, d};
    }
}

void RotateTowards(Transform& self, const Vector3& target, float speed) {
    const Vector3 direction = (target - self.Position()).Normalized();
    const Vector3 flat{direction.x, 0, direction.z};
    if (flat.SqrMagnitude() < 1e-8f) return;  // straight above or below: no way to face
    const Quaternion wanted = Quaternion::LookRotation(flat);
    // The fraction applies to the turn still left: at speed 5, a 0.02 s frame covers a tenth of
    // it, so the turn slows as it nears the target.
    self.SetRotation(Quaternion::Slerp(self.Rotation(), wanted, Time::Delta() * speed));
}

}  // namespace cw
