#pragma once
// Private to engine/navigation: triangles handed to Recast for one tile, with an area per
// triangle (walkable ground or blocked).

#include <vector>

#include "engine/math/Vector3.h"

namespace cw {

class Collider;
class Terrain;

struct NavGeometry {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;

    /// Appends a vertex; returns its index.
    int Vertex(const Vector3& v);
    /// Appends a triangle of three vertex indices with its Recast area.
    void Triangle(int a, int b, int c, unsigned char area);
    /// Appends a closed box whose faces block agents (its top is not walkable).
    void Box(const Vector3 corners[8]);
    /// Appends the terrain cells that overlap the x/z rectangle lo..hi (y ignored); cells
    /// steeper than the walkable slope (cosine `walkableCos`) are blocked.
    void AddTerrain(const Terrain& terrain, float walkableCos, const Vector3& lo, const Vector3& hi);
    /// Appends a navigation obstacle: boxes exactly, concave meshes by their triangles, other
    /// shapes by their bounding box; none of it is walkable.
    void AddObstacle(const Collider& collider);
    /// Lowest and highest vertex y; false when there are no triangles.
    bool HeightRange(float& minY, float& maxY) const;
};

}  // namespace cw
