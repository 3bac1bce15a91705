#pragma once
// The result of sampling the navigation mesh.

#include "engine/math/Vector3.h"

namespace cw {

struct NavMeshHit {
    Vector3 position;    // the mesh point found
    float distance = 0;  // from the sampled point
    bool hit = false;    // false when nothing was found
};

}  // namespace cw
