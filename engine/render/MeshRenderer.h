#pragma once
// Draws the mesh of the MeshFilter on its object with one material per slot (slot i draws
// with material i; a mesh has one submesh here, so only slot 0 is drawn today).
//
// SharedMaterial is the material as configured, possibly shared with other renderers;
// Material gives this renderer its own copy on first use (later calls return the same
// copy), so tinting one tree does not tint the forest.

#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace cw {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<cw::Material> material);

    /// The material of slot 0 (shared), or null.
    std::shared_ptr<cw::Material> SharedMaterial() const;
    /// Sets slot 0 (keeps the other slots).
    void SetSharedMaterial(std::shared_ptr<cw::Material> material);
    const std::vector<std::shared_ptr<cw::Material>>& SharedMaterials() const { return m_Materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<cw::Material>> materials);

    /// This renderer's own copy of slot 0 (made on first use), or null without a material.
    std::shared_ptr<cw::Material> Material();
    /// This renderer's own copies of every slot.
    const std::vector<std::shared_ptr<cw::Material>>& Materials();

    bool CastShadows() const { return m_CastShadows; }
    void SetCastShadows(bool on) { m_CastShadows = on; }

    /// World-space box around the mesh (empty at the object's position without a mesh).
    Bounds WorldBounds() const;

private:
    std::shared_ptr<cw::Material> OwnCopy(size_t slot);

    std::vector<std::shared_ptr<cw::Material>> m_Materials;
    std::vector<bool> m_owned;  // slot i is this renderer's own copy
    bool m_CastShadows = true;
};

}  // namespace cw
