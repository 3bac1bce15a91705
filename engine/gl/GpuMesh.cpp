/*
 * Keeps mesh data in GL buffers and draws it as indexed triangles. The GpuMesh constructor records
 * the vertex layout once in a vertex array, Upload refills the buffers and Draw issues the call.
 * GpuMeshCache maps each Mesh to its GPU copy and uploads again when the mesh's version changes;
 * Collect drops the copies of meshes that are gone.
 */
#include "engine/gl/GpuMesh.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace cw {

GpuMesh::GpuMesh() {
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glGenBuffers(1, &m_ebo);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    // The vertex array records this binding, so Upload reaches the index buffer by binding m_vao
    // alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ebo);
    const GLsizei stride = sizeof(GpuVertex);
    // Slots 0 to 3 match the attribute names GlProgram binds before linking.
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
    glDeleteBuffers(1, &m_ebo);
    glDeleteBuffers(1, &m_vbo);
    glDeleteVertexArrays(1, &m_vao);
}

void GpuMesh::Upload(const Mesh& mesh) {
    const auto& v = mesh.Vertices();
    const auto& n = mesh.Normals();
    const auto& uv = mesh.Uv();
    const auto& c = mesh.Colors();
    std::vector<GpuVertex> out(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        // A channel whose length differs from the vertex count is replaced whole: normals point
        // up, uv is zero, colour is white.
        const Vector3 nn = n.size() == v.size() ? n[i] : Vector3::Up();
        const Vector2 tt = uv.size() == v.size() ? uv[i] : Vector2{};
        const Color cc = c.size() == v.size() ? c[i] : Color::White();
        out[i] = {{v[i].x, v[i].y, v[i].z}, {nn.x, nn.y, nn.z}, {tt.x, tt.y}, {cc.r, cc.g, cc.b, cc.a}};
    }
    Upload(out, mesh.Indices(), false);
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

GpuMesh& GpuMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    Entry& e = m_entries[mesh.get()];
    // The key is a raw address, which a new mesh can reuse after the old one dies; comparing the
    // locked pointer catches that even when the versions match.
    if (!e.gpu || e.mesh.lock() != mesh || e.version != mesh->Version()) {
        if (!e.gpu) e.gpu = std::make_unique<GpuMesh>();
        e.gpu->Upload(*mesh);
        e.mesh = mesh;
        e.version = mesh->Version();
    }
    return *e.gpu;
}

void GpuMeshCache::Collect() {
    // Erasing an entry destroys its GpuMesh, so this needs the GL context and ends references that
    // Get returned for it.
    std::erase_if(m_entries, [](const auto& kv) { return kv.second.mesh.expired(); });
}

}  // namespace cw
