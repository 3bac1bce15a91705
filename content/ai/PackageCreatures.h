#pragma once
// The creatures the creature-AI package drives by itself: a bear that runs from whoever
// hurts it, and where the level keeps them.

#include "engine/math/Vector3.h"

namespace cw {

class Scene;
class SceneObject;
class Transform;

/// A package bear standing at `at`.
SceneObject& BuildPackageBear(Scene& scene, const Vector3& at, Transform* parent = nullptr);

}  // namespace cw
