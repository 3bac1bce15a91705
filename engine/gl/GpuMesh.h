#pragma once
// A mesh uploaded to the GPU (vertex array, interleaved vertex buffer, index buffer), and
// a cache that uploads each Mesh once and again whenever its version changes. The vertex
// layout matches GlProgram's attribute slots: position, normal, uv, colour. Many copies of
// one mesh draw in one call from a per-copy buffer (model matrix, normal matrix, colour in
// the slots after the vertex's own), which OpenGL 3.3 and OpenGL ES 3.0 both offer.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Mesh.h"

namespace cw {

// Attribute slots of the per-copy data (GlProgram binds the names): the model matrix's
// four columns, the normal matrix's three, the colour.
constexpr unsigned kInstanceModelSlot = 4;
constexpr unsigned kInstanceNormalSlot = 8;
constexpr unsigned kInstanceColorSlot = 11;

struct GpuVertex {
    float position[3];
    float normal[3];
    float uv[2];
    float color[4];
};

/// One drawn copy of a mesh: its model matrix and normal matrix (column-major, the normal
/// matrix's three columns) and a colour that multiplies the vertex colours.
struct GpuInstance {
    float model[16];
    float normal[9];
    float color[4];
};

/// The copy of a mesh drawn with `model` (its normal matrix worked out) and `color`.
GpuInstance MakeGpuInstance(const Matrix4x4& model, const Color& color);

class GpuMesh {
public:
    GpuMesh();
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    /// Uploads `mesh` (normals default to up, colours to white, uv to 0).
    void Upload(const Mesh& mesh);
    /// The vertices Upload(mesh) sends.
    static std::vector<GpuVertex> Vertices(const Mesh& mesh);
    /// Uploads raw vertices and indices (streamed data: particles, interface).
    void Upload(const std::vector<GpuVertex>& vertices, const std::vector<uint32_t>& indices, bool stream);
    /// Draws the triangles.
    void Draw() const;
    /// Draws the triangles once per instance, in one call (nothing when either is empty).
    void DrawInstanced(const std::vector<GpuInstance>& instances);
    size_t IndexCount() const { return m_count; }

private:
    unsigned m_vao = 0, m_vbo = 0, m_ebo = 0;
    unsigned m_instances = 0;  // the per-copy buffer, made on the first instanced draw
    size_t m_count = 0;
};

class GpuMeshCache {
public:
    /// Meshes of at most this many vertices that hold the same data share one upload (so
    /// that the renderer can draw their copies in one call: scenes build many equal small
    /// meshes, such as a sphere for every berry).
    static constexpr size_t kSharedVertexLimit = 4096;

    /// The uploaded form of `mesh`, uploading it when new or changed.
    GpuMesh& Get(const std::shared_ptr<Mesh>& mesh);
    /// Drops uploads whose mesh is gone (call once per frame).
    void Collect();

private:
    struct Shared {
        std::vector<GpuVertex> vertices;  // kept for comparing (shared uploads only)
        std::vector<uint32_t> indices;
        GpuMesh gpu;
    };
    struct Entry {
        std::weak_ptr<Mesh> mesh;
        uint64_t version = 0;
        std::shared_ptr<Shared> upload;
    };
    std::unordered_map<const Mesh*, Entry> m_entries;
    // Small uploads by a hash of their data.
    std::unordered_multimap<uint64_t, std::weak_ptr<Shared>> m_shared;
};

}  // namespace cw
