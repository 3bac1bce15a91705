/*
 * Holds triangle data and keeps its lists consistent: indices stay within the vertex list, and the
 * optional per-vertex lists are accepted only at the vertex count. Vertices therefore have to be
 * set before normals, coordinates, colours or indices, which are checked against them. Successful
 * edits to this data end in Touch, which draws a fresh version number from a counter shared by all
 * meshes.
 */
#include "engine/render/Mesh.h"

#include <atomic>

namespace cw {

namespace {
// Versions are unique across meshes so a cache keyed by mesh address cannot confuse a new
// mesh at an old address with the old one.
std::atomic<uint64_t> g_nextVersion{1};
}  // namespace

void Mesh::Touch() {
    // The counter starts at 1, so version 0 is left to a mesh that has not been edited.
    m_version = g_nextVersion.fetch_add(1);
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    m_vertices = std::move(vertices);
    if (m_normals.size() != m_vertices.size()) m_normals.clear();
    if (m_uv.size() != m_vertices.size()) m_uv.clear();
    if (m_colors.size() != m_vertices.size()) m_colors.clear();
    // One index beyond the new vertex list drops all the triangles, since keeping the rest would
    // leave a partial surface. Shrinking from 4 vertices to 3 clears the list if any triangle uses
    // index 3.
    for (uint32_t i : m_indices)
        if (i >= m_vertices.size()) {
            m_indices.clear();
            break;
        }
    Touch();
}

bool Mesh::SetNormals(std::vector<Vector3> normals) {
    if (normals.size() != m_vertices.size()) return false;
    m_normals = std::move(normals);
    Touch();
    return true;
}

bool Mesh::SetUv(std::vector<Vector2> uv) {
    if (uv.size() != m_vertices.size()) return false;
    m_uv = std::move(uv);
    Touch();
    return true;
}

bool Mesh::SetColors(std::vector<Color> colors) {
    if (colors.size() != m_vertices.size()) return false;
    m_colors = std::move(colors);
    Touch();
    return true;
}

bool Mesh::SetIndices(std::vector<uint32_t> indices) {
    if (indices.size() % 3 != 0) return false;
    // The whole list is checked before anything is stored, so a rejected call leaves the old
    // triangles and version in place.
    for (uint32_t i : indices)
        if (i >= m_vertices.size()) return false;
    m_indices = std::move(indices);
    Touch();
    return true;
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(m_vertices.size());
    for (size_t t = 0; t + 2 < m_indices.size(); t += 3) {
        const uint32_t a = m_indices[t], b = m_indices[t + 1], c = m_indices[t + 2];
        // Unnormalised: longer for larger triangles, which weights them by area.
        const Vector3 n = Vector3::Cross(m_vertices[b] - m_vertices[a], m_vertices[c] - m_vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) n = n.Normalized();
    m_normals = std::move(normals);
    Touch();
}

Bounds Mesh::GetBounds() const {
    // The loop below is seeded from the first vertex, so an empty mesh has to leave here with a
    // default box.
    if (m_vertices.empty()) return {};
    Vector3 lo = m_vertices[0], hi = m_vertices[0];
    for (const Vector3& v : m_vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    return Bounds::FromMinMax(lo, hi);
}

void Mesh::Clear() {
    m_vertices.clear();
    m_normals.clear();
    m_uv.clear();
    m_colors.clear();
    m_indices.clear();
    Touch();
}

void Mesh::Append(const Mesh& other, const Vector3& offset) {
    // Appended indices shift by the old vertex count: with 4 vertices already present, index 2 of
    // the other mesh becomes 6.
    const uint32_t base = static_cast<uint32_t>(m_vertices.size());
    // These are worked out before the loop because its pushes change the sizes. An empty mesh
    // compares 0 with 0 and so counts as having all three lists; they are then filled from the
    // other mesh or with defaults.
    const bool hadNormals = m_normals.size() == m_vertices.size();
    const bool hadUv = m_uv.size() == m_vertices.size();
    const bool hadColors = m_colors.size() == m_vertices.size();
    const size_t n = other.m_vertices.size();
    for (size_t i = 0; i < n; ++i) {
        m_vertices.push_back(other.m_vertices[i] + offset);
        if (hadNormals) m_normals.push_back(other.m_normals.size() == n ? other.m_normals[i] : Vector3::Up());
        if (hadUv) m_uv.push_back(other.m_uv.size() == n ? other.m_uv[i] : Vector2{});
        if (hadColors) m_colors.push_back(other.m_colors.size() == n ? other.m_colors[i] : Color::White());
    }
    for (uint32_t i : other.m_indices) m_indices.push_back(base + i);
    Touch();
}

}  // namespace cw
