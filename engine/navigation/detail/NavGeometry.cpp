/*
 * Flattens terrain cells and obstacle colliders into the vertex, index and area arrays that Recast
 * rasterises for one tile. AddTerrain and AddObstacle append to the same arrays, so indices are
 * offset by the vertices already there. Terrain can supply walkable triangles, while obstacles go
 * in as blocked surfaces. HeightRange covers whatever the arrays hold when it is called, so it
 * belongs after the last source is added.
 */
#include "engine/navigation/detail/NavGeometry.h"

#include <Recast.h>

#include <algorithm>
#include <cmath>

#include "engine/math/Bounds.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/scene/Transform.h"
#include "engine/terrain/Terrain.h"

namespace cw {

int NavGeometry::Vertex(const Vector3& v) {
    verts.insert(verts.end(), {v.x, v.y, v.z});
    return static_cast<int>(verts.size() / 3) - 1;
}

// Keeps one area per index triple; the tile builder takes its triangle count from areas.size().
void NavGeometry::Triangle(int a, int b, int c, unsigned char area) {
    tris.insert(tris.end(), {a, b, c});
    areas.push_back(area);
}

void NavGeometry::Box(const Vector3 corners[8]) {
    int v[8];
    for (int i = 0; i < 8; ++i) v[i] = Vertex(corners[i]);
    // Corner numbers are bit codes: 4 picks high x, 2 high y and 1 high z, so corner 6 is high x,
    // high y, low z. Each row goes round one face; {2, 3, 7, 6} is the top. Callers must fill the
    // corners in this order or the faces cut through the box.
    static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                         {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& f : kFaces) {
        Triangle(v[f[0]], v[f[1]], v[f[2]], RC_NULL_AREA);
        Triangle(v[f[0]], v[f[2]], v[f[3]], RC_NULL_AREA);
    }
}

void NavGeometry::AddTerrain(const Terrain& t, float walkableCos, const Vector3& lo, const Vector3& hi) {
    const TerrainData& d = t.Data();
    const int n = d.HeightmapResolution();
    if (n < 2) return;
    const Vector3 corner = t.GetPosition();
    const Vector3 size = d.Size();
    const float dx = size.x / static_cast<float>(n - 1), dz = size.z / static_cast<float>(n - 1);
    // The negated test also refuses a NaN step, which a plain dx <= 0 would let through to the
    // divisions below.
    if (!(dx > 0) || !(dz > 0)) return;
    // The sample range whose cells overlap the rectangle (a cell touching it counts).
    auto range = [n](float from, float to, float origin, float step, int& first, int& last) {
        // With origin 0, step 2 and n = 5, the stretch 3..5 gives floor(1.5) = 1 and ceil(2.5) =
        // 3: samples 1 to 3, two cells. A stretch wholly beyond the terrain clamps both ends to
        // one sample, and last > first turns it down.
        first = std::clamp(static_cast<int>(std::floor((from - origin) / step)), 0, n - 1);
        last = std::clamp(static_cast<int>(std::ceil((to - origin) / step)), 0, n - 1);
        return last > first;
    };
    int x0, x1, z0, z1;
    if (!range(lo.x, hi.x, corner.x, dx, x0, x1) || !range(lo.z, hi.z, corner.z, dz, z0, z1)) return;
    const int w = x1 - x0 + 1;
    const int base = static_cast<int>(verts.size() / 3);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x)
            Vertex(corner + Vector3(size.x * static_cast<float>(x) / static_cast<float>(n - 1),
                                    d.GetHeight(x, z),
                                    size.z * static_cast<float>(z) / static_cast<float>(n - 1)));
    auto at = [&](int x, int z) { return base + (z - z0) * w + (x - x0); };
    auto area = [&](int a, int b, int c) {
        auto v = [&](int i) {
            const float* f = &verts[static_cast<size_t>(i) * 3];
            return Vector3{f[0], f[1], f[2]};
        };
        // Recast takes (b - a) x (c - a) as the normal.
        const Vector3 up = Vector3::Cross(v(b) - v(a), v(c) - v(a)).Normalized();
        // Strictly greater, so a slope exactly at the limit is blocked; flat ground has up.y = 1.
        return up.y > walkableCos ? RC_WALKABLE_AREA : RC_NULL_AREA;
    };
    // Same diagonal as the physics height field; wound so that Recast sees the normals up.
    for (int z = z0; z < z1; ++z)
        for (int x = x0; x < x1; ++x) {
            const int a = at(x, z), b = at(x, z + 1), c = at(x + 1, z), e = at(x + 1, z + 1);
            Triangle(a, b, c, area(a, b, c));
            Triangle(c, b, e, area(c, b, e));
        }
}

void NavGeometry::AddObstacle(const Collider& c) {
    const Transform& t = c.GetTransform();
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        Vector3 corners[8];
        const Vector3 h = box->Size() * 0.5f;
        for (int i = 0; i < 8; ++i) {
            const Vector3 local{box->Center().x + ((i & 4) ? h.x : -h.x),
                                box->Center().y + ((i & 2) ? h.y : -h.y),
                                box->Center().z + ((i & 1) ? h.z : -h.z)};
            // Transforming the corners, rather than taking world bounds, keeps a turned box from
            // blocking the empty space around it.
            corners[i] = t.TransformPoint(local);
        }
        Box(corners);
        return;
    }
    if (auto* mesh = dynamic_cast<const MeshCollider*>(&c); mesh && !mesh->IsConvex()) {
        const int base = static_cast<int>(verts.size() / 3);
        for (const Vector3& v : mesh->Vertices()) Vertex(t.TransformPoint(v));
        const int n = static_cast<int>(mesh->Vertices().size());
        const auto& idx = mesh->Indices();
        // One or two leftover indices are ignored and a triple that points outside the vertex list
        // is skipped, so Recast is not sent to read beyond this mesh's vertices.
        for (size_t i = 0; i + 2 < idx.size(); i += 3)
            if (idx[i] >= 0 && idx[i + 1] >= 0 && idx[i + 2] >= 0 && idx[i] < n && idx[i + 1] < n &&
                idx[i + 2] < n)
                Triangle(base + idx[i], base + idx[i + 1], base + idx[i + 2], RC_NULL_AREA);
        return;
    }
    // Other shapes block their bounding box.
    const Bounds b = c.GetBounds();
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i)
        corners[i] = {(i & 4) ? b.Max().x : b.Min().x, (i & 2) ? b.Max().y : b.Min().y,
                      (i & 1) ? b.Max().z : b.Min().z};
    Box(corners);
}

bool NavGeometry::HeightRange(float& minY, float& maxY) const {
    if (tris.empty()) return false;
    minY = maxY = verts[1];
    // Heights sit at 1, 4, 7 and so on, as verts holds x, y, z in turn.
    for (size_t i = 1; i < verts.size(); i += 3) {
        minY = std::min(minY, verts[i]);
        maxY = std::max(maxY, verts[i]);
    }
    return true;
}

}  // namespace cw
