#pragma once
// Triangles with per-vertex normals, texture coordinates and colours. Triangles wind
// clockwise seen from their front (the left-handed convention of the world), so the
// normal of (a, b, c) is Cross(b - a, c - a). Meshes are shared (std::shared_ptr) between
// renderers and colliders; Version changes with every edit so the renderer re-uploads.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace cw {

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    const std::vector<Vector3>& Vertices() const { return m_vertices; }
    const std::vector<Vector3>& Normals() const { return m_normals; }
    const std::vector<Vector2>& Uv() const { return m_uv; }
    const std::vector<Color>& Colors() const { return m_colors; }
    const std::vector<uint32_t>& Indices() const { return m_indices; }

    /// Replaces the vertices (other per-vertex lists of another length are dropped).
    void SetVertices(std::vector<Vector3> vertices);
    /// Per-vertex normals (ignored unless one per vertex).
    bool SetNormals(std::vector<Vector3> normals);
    /// Per-vertex texture coordinates (ignored unless one per vertex).
    bool SetUv(std::vector<Vector2> uv);
    /// Per-vertex colours (ignored unless one per vertex).
    bool SetColors(std::vector<Color> colors);
    /// Three indices per triangle; false (and nothing changes) when the count is not a
    /// multiple of three or an index is out of range.
    bool SetIndices(std::vector<uint32_t> indices);
    /// Smooth normals from the triangles (area-weighted).
    void RecalculateNormals();
    /// The box around the vertices (worked out on demand).
    Bounds GetBounds() const;
    /// Number of triangles.
    size_t TriangleCount() const { return m_indices.size() / 3; }
    /// Empties the mesh.
    void Clear();
    /// Appends `other` with every vertex moved by `offset` (its colours or white).
    void Append(const Mesh& other, const Vector3& offset = {});

    /// Changes whenever the mesh changes.
    uint64_t Version() const { return m_version; }

private:
    void Touch();

    std::string m_name;
    std::vector<Vector3> m_vertices;
    std::vector<Vector3> m_normals;
    std::vector<Vector2> m_uv;
    std::vector<Color> m_colors;
    std::vector<uint32_t> m_indices;
    uint64_t m_version = 0;
};

}  // namespace cw
