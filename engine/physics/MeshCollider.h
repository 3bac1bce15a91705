#pragma once
// A triangle-mesh collider in the object's local space. Concave meshes are for static
// geometry; a convex mesh (its hull) can also belong to a dynamic rigid body.
// Ray hits report the index of the triangle hit.

#include <vector>

#include "engine/physics/Collider.h"

namespace cw {

class MeshCollider : public Collider {
public:
    /// Sets the mesh: vertices and three vertex indices per triangle (bad indices drop the triangle).
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
    const std::vector<Vector3>& Vertices() const { return m_vertices; }
    const std::vector<int>& Indices() const { return m_indices; }
    bool IsConvex() const { return m_convex; }
    /// Uses the convex hull of the vertices instead of the triangles.
    void SetConvex(bool convex);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& worldScale) const override;
    bool IsConcave() const override { return !m_convex; }

private:
    std::vector<Vector3> m_vertices;
    std::vector<int> m_indices;
    bool m_convex = false;
};

}  // namespace cw
