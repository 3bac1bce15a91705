/*
 * Manages a renderer's material slots and works out its box in the world. Two parallel lists hold
 * the slots: the materials and a flag telling whether each is this renderer's own copy. Setting
 * shared materials clears the flags, and Material or Materials then copies a slot on first access,
 * so edits made through them do not reach other renderers.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshFilter.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace cw {

MeshRenderer::MeshRenderer(std::shared_ptr<cw::Material> material) {
    SetSharedMaterial(std::move(material));
}

std::shared_ptr<cw::Material> MeshRenderer::SharedMaterial() const {
    return m_Materials.empty() ? nullptr : m_Materials[0];
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<cw::Material> material) {
    if (m_Materials.empty()) {
        m_Materials.push_back(std::move(material));
        m_owned.push_back(false);
    } else {
        m_Materials[0] = std::move(material);
        // The flag must be cleared with the new material, or OwnCopy would hand out the shared one
        // as if it were private.
        m_owned[0] = false;
    }
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<cw::Material>> materials) {
    m_Materials = std::move(materials);
    m_owned.assign(m_Materials.size(), false);
}

std::shared_ptr<cw::Material> MeshRenderer::OwnCopy(size_t slot) {
    if (!m_Materials[slot]) return nullptr;
    if (!m_owned[slot]) {
        // The copy replaces the slot's entry, so later calls return this same instance and edits
        // to it accumulate. SharedMaterial returns it from then on too.
        m_Materials[slot] = std::make_shared<cw::Material>(*m_Materials[slot]);
        m_owned[slot] = true;
    }
    return m_Materials[slot];
}

std::shared_ptr<cw::Material> MeshRenderer::Material() {
    return m_Materials.empty() ? nullptr : OwnCopy(0);
}

const std::vector<std::shared_ptr<cw::Material>>& MeshRenderer::Materials() {
    for (size_t i = 0; i < m_Materials.size(); ++i) OwnCopy(i);
    return m_Materials;
}

Bounds MeshRenderer::WorldBounds() const {
    const Transform& t = GetTransform();
    const MeshFilter* filter = GameObject().GetComponent<MeshFilter>();
    // With nothing to draw, the result is a zero-sized box at the object's position.
    if (!filter || !filter->SharedMesh() || filter->SharedMesh()->Vertices().empty())
        return Bounds{t.Position(), {}};
    const Bounds local = filter->SharedMesh()->GetBounds();
    const Matrix4x4 m = t.LocalToWorldMatrix();
    Bounds out{m.MultiplyPoint3x4(local.center), {}};
    // The bits of i choose the corner: i = 5 takes max x, min y and max z. All eight are
    // transformed because under rotation any of them may become the outermost.
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner{i & 1 ? local.Max().x : local.Min().x, i & 2 ? local.Max().y : local.Min().y,
                             i & 4 ? local.Max().z : local.Min().z};
        out.Encapsulate(m.MultiplyPoint3x4(corner));
    }
    return out;
}

}  // namespace cw
