/*
 * Builds a Bullet shape from a vertex and index list: a convex hull, which ignores the indices, or
 * a static triangle mesh that keeps its own scaled copy of the triangles. Both paths return null
 * when there is nothing to build from.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include "engine/physics/detail/Bullet.h"

namespace cw {
namespace {

// The mesh shape does not own its triangle data: keep both together.
class OwningMeshShape : public btBvhTriangleMeshShape {
public:
    // The base is initialised before m_mesh, so mesh.get() is read while the parameter still owns
    // the data; the move then leaves the pointer held by the base valid.
    explicit OwningMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : btBvhTriangleMeshShape(mesh.get(), true), m_mesh(std::move(mesh)) {}

private:
    std::unique_ptr<btTriangleMesh> m_mesh;
};

}  // namespace

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    m_vertices = std::move(vertices);
    m_indices = std::move(indices);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    if (m_convex == convex) return;
    m_convex = convex;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& s) const {
    const int n = static_cast<int>(m_vertices.size());
    auto scaled = [&](int i) {
        const Vector3& v = m_vertices[static_cast<size_t>(i)];
        return btVector3(v.x * s.x, v.y * s.y, v.z * s.z);
    };
    if (m_convex) {
        if (n == 0) return nullptr;
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounding box update, which would otherwise run for every
        // point; recalcLocalAabb below does it once and must follow the last point.
        for (int i = 0; i < n; ++i) hull->addPoint(scaled(i), false);
        hull->recalcLocalAabb();
        return hull;
    }
    auto mesh = std::make_unique<btTriangleMesh>();
    // Stops at the last complete triple: 7 indices give two triangles and the seventh is ignored.
    for (size_t t = 0; t + 2 < m_indices.size(); t += 3) {
        const int a = m_indices[t], b = m_indices[t + 1], c = m_indices[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
            // Keep triangle numbering stable for hits: add a degenerate triangle instead.
            mesh->addTriangle(btVector3(0, 0, 0), btVector3(0, 0, 0), btVector3(0, 0, 0));
            continue;
        }
        mesh->addTriangle(scaled(a), scaled(b), scaled(c));
    }
    // Degenerate triangles count too, so this is zero only when there was no complete index
    // triple.
    if (mesh->getNumTriangles() == 0) return nullptr;
    return std::make_unique<OwningMeshShape>(std::move(mesh));
}

}  // namespace cw
