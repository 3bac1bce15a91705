#pragma once
// How the navigation mesh is built: the agent it is made for and the voxel size.

#include "engine/math/Bounds.h"

namespace cw {

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;  // walkable area keeps this far from obstacles
    float agentHeight = 2.0f;  // lowest clearance an agent fits under
    float agentClimb = 0.4f;   // highest ledge an agent steps up
    float agentSlope = 45.0f;  // steepest walkable slope, degrees
    float cellSize = 0.25f;    // voxel width; smaller is finer and slower
    float cellHeight = 0.2f;   // voxel height
    float tileSize = 32.0f;    // side of a mesh tile in metres; an obstacle change rebuilds its tiles only
    int maxAgents = 256;       // agents that can move at once
    bool limitBounds = false;  // build only inside `bounds` (large terrains)
    Bounds bounds;
};

}  // namespace cw
