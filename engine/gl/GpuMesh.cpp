/*
 * Holds meshes in GL buffers and draws them, singly or as many copies in one call. The constructor
 * records the vertex layout in a vertex array, Upload fills the buffers behind it, and the draw
 * calls only bind that array. GpuMeshCache maps each Mesh to an upload, compares its version on
 * every Get, and lets small meshes with identical data share one GpuMesh. The entries own the
 * uploads; the hash table only refers to them weakly.
 */
#include "engine/gl/GpuMesh.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace cw {

GpuInstance MakeGpuInstance(const Matrix4x4& model, const Color& color) {
    GpuInstance out{};
    std::copy_n(model.m, 16, out.model);
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale: a
    // scale of (2, 1, 1) multiplies a normal's x by 0.5, not by 2.
    const Matrix4x4 normal = model.Inverse().Transpose();
    // Packs the upper 3x3 part without padding: row 2 of column 1 lands at 1 * 3 + 2 = 5.
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) out.normal[col * 3 + row] = normal.At(row, col);
    out.color[0] = color.r, out.color[1] = color.g, out.color[2] = color.b, out.color[3] = color.a;
    return out;
}

GpuMesh::GpuMesh() {
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glGenBuffers(1, &m_ebo);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    // The vertex array remembers this index buffer binding, so Upload and the draw calls reach
    // m_ebo by binding m_vao alone. It must therefore be bound after the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ebo);
    const GLsizei stride = sizeof(GpuVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GpuVertex, color)));
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    if (m_instances) glDeleteBuffers(1, &m_instances);
    glDeleteBuffers(1, &m_ebo);
    glDeleteBuffers(1, &m_vbo);
    glDeleteVertexArrays(1, &m_vao);
}

void GpuMesh::Upload(const Mesh& mesh) {
    Upload(Vertices(mesh), mesh.Indices(), false);
}

std::vector<GpuVertex> GpuMesh::Vertices(const Mesh& mesh) {
    const auto& v = mesh.Vertices();
    const auto& n = mesh.Normals();
    const auto& uv = mesh.Uv();
    const auto& c = mesh.Colors();
    std::vector<GpuVertex> out(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        // An attribute counts only when it has one value per vertex; with any other length the
        // whole mesh gets the default.
        const Vector3 nn = n.size() == v.size() ? n[i] : Vector3::Up();
        const Vector2 tt = uv.size() == v.size() ? uv[i] : Vector2{};
        const Color cc = c.size() == v.size() ? c[i] : Color::White();
        out[i] = {{v[i].x, v[i].y, v[i].z}, {nn.x, nn.y, nn.z}, {tt.x, tt.y}, {cc.r, cc.g, cc.b, cc.a}};
    }
    return out;
}

void GpuMesh::Upload(const std::vector<GpuVertex>& vertices, const std::vector<uint32_t>& indices,
                     bool stream) {
    const GLenum usage = stream ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)),
                 vertices.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), usage);
    glBindVertexArray(0);
    m_count = indices.size();
}

void GpuMesh::Draw() const {
    if (!m_count) return;
    glBindVertexArray(m_vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_count), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

void GpuMesh::DrawInstanced(const std::vector<GpuInstance>& instances) {
    if (!m_count || instances.empty()) return;
    glBindVertexArray(m_vao);
    // The layout is recorded once in the vertex array. Later calls refill the same buffer name, so
    // these pointers stay valid.
    if (!m_instances) {
        glGenBuffers(1, &m_instances);
        glBindBuffer(GL_ARRAY_BUFFER, m_instances);
        const GLsizei stride = sizeof(GpuInstance);
        auto slot = [&](GLuint index, GLint size, size_t offset) {
            glEnableVertexAttribArray(index);
            glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
            // Divisor 1 advances the attribute once per copy instead of once per vertex.
            glVertexAttribDivisor(index, 1);
        };
        // A matrix attribute is set column by column: model column 2 goes to slot 6, 2 * 4 * 4 =
        // 32 bytes in.
        for (GLuint column = 0; column < 4; ++column)
            slot(kInstanceModelSlot + column, 4, offsetof(GpuInstance, model) + column * 4 * sizeof(float));
        for (GLuint column = 0; column < 3; ++column)
            slot(kInstanceNormalSlot + column, 3, offsetof(GpuInstance, normal) + column * 3 * sizeof(float));
        slot(kInstanceColorSlot, 4, offsetof(GpuInstance, color));
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_instances);
    // A fresh store each time, so the driver need not wait for the last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(GpuInstance)),
                 instances.data(), GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(m_count), GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    glBindVertexArray(0);
}

namespace {
// Takes the running hash as `h`, so that vertices and indices chain into one value.
uint64_t Hash(const void* data, size_t bytes, uint64_t h) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}
}  // namespace

GpuMesh& GpuMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    Entry& e = m_entries[mesh.get()];
    // The key is a bare address, which a new Mesh may reuse after the old one died; comparing the
    // locked weak pointer catches that.
    if (e.upload && e.mesh.lock() == mesh && e.version == mesh->Version()) return e.upload->gpu;
    e.mesh = mesh;
    e.version = mesh->Version();
    e.upload.reset();
    std::vector<GpuVertex> vertices = GpuMesh::Vertices(*mesh);
    const std::vector<uint32_t>& indices = mesh->Indices();
    // Large meshes skip the hashing and keep no copy of their data in memory.
    if (vertices.size() > kSharedVertexLimit) {
        e.upload = std::make_shared<Shared>();
        e.upload->gpu.Upload(vertices, indices, false);
        return e.upload->gpu;
    }
    uint64_t h = Hash(vertices.data(), vertices.size() * sizeof(GpuVertex), 14695981039346656037ull);
    h = Hash(indices.data(), indices.size() * sizeof(uint32_t), h);
    const auto [from, to] = m_shared.equal_range(h);
    for (auto it = from; it != to; ++it) {
        std::shared_ptr<Shared> other = it->second.lock();
        // An equal hash only proposes a candidate; the full comparison decides. Uploads that are
        // already gone lock to null and are passed over.
        if (other && other->indices == indices && other->vertices.size() == vertices.size() &&
            std::memcmp(other->vertices.data(), vertices.data(), vertices.size() * sizeof(GpuVertex)) == 0) {
            e.upload = std::move(other);
            return e.upload->gpu;
        }
    }
    e.upload = std::make_shared<Shared>();
    e.upload->gpu.Upload(vertices, indices, false);
    e.upload->vertices = std::move(vertices);
    e.upload->indices = indices;
    m_shared.emplace(h, e.upload);
    return e.upload->gpu;
}

void GpuMeshCache::Collect() {
    // Entries go first: dropping the last owner of an upload is what makes its weak pointer in
    // m_shared expire.
    std::erase_if(m_entries, [](const auto& kv) { return kv.second.mesh.expired(); });
    std::erase_if(m_shared, [](const auto& kv) { return kv.second.expired(); });
}

}  // namespace cw
