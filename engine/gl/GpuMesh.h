#pragma once
// A mesh uploaded to the GPU (vertex array, interleaved vertex buffer, index buffer), and
// a cache that uploads each Mesh once and again whenever its version changes. The vertex
// layout matches GlProgram's attribute slots: position, normal, uv, colour.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Mesh.h"

namespace cw {

struct GpuVertex {
    float position[3];
    float normal[3];
    float uv[2];
    float color[4];
};

class GpuMesh {
public:
    GpuMesh();
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    /// Uploads `mesh` (normals default to up, colours to white, uv to 0).
    void Upload(const Mesh& mesh);
    /// Uploads raw vertices and indices (streamed data: particles, interface).
    void Upload(const std::vector<GpuVertex>& vertices, const std::vector<uint32_t>& indices, bool stream);
    /// Draws the triangles.
    void Draw() const;
    size_t IndexCount() const { return m_count; }

private:
    unsigned m_vao = 0, m_vbo = 0, m_ebo = 0;
    size_t m_count = 0;
};

class GpuMeshCache {
public:
    /// The uploaded form of `mesh`, uploading it when new or changed.
    GpuMesh& Get(const std::shared_ptr<Mesh>& mesh);
    /// Drops uploads whose mesh is gone (call once per frame).
    void Collect();

private:
    struct Entry {
        std::weak_ptr<Mesh> mesh;
        uint64_t version = 0;
        std::unique_ptr<GpuMesh> gpu;
    };
    std::unordered_map<const Mesh*, Entry> m_entries;
};

}  // namespace cw
