/*
 * Finds the surface entry for a texture name, a collider, a ray hit or a ray. The ray overload
 * casts and passes its hit on, the hit overload passes on its collider, and the collider overload
 * derives a texture name from the terrain or the mesh; the name is then matched against the table.
 * Results are raw pointers into entries the database shares ownership of, so callers must not
 * delete them.
 */
#include "game/player/surfaces/SurfaceDatabase.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"
#include "game/player/surfaces/SurfaceIdentity.h"

namespace cw {

SurfaceData* SurfaceDatabase::GetSurfaceData(const std::string& texture) const {
    // Empty slots in the table are skipped. When two entries list the same texture the earlier one
    // wins, so the order of the table matters.
    for (const auto& surface : m_Surfaces)
        if (surface && surface->HasTexture(texture)) return surface.get();
    return m_DefaultSurface.get();
}

std::vector<float> SurfaceDatabase::GetTerrainTextureMix(const Vector3& position, const TerrainData& data,
                                                         const Vector3& terrainPosition) {
    const Vector3& size = data.Size();
    // Guards the divisions below. The empty mix returned here becomes index 0 in
    // GetTerrainTextureIndex, so the lookup goes on with the first layer.
    if (size.x <= 0 || size.z <= 0) return {};
    // Scales the offset from the terrain's corner to cells: on a terrain 500 wide at x = 100 with
    // 512 cells, x = 350 gives 250 / 500 * 512 = cell 256.
    const int x = static_cast<int>((position.x - terrainPosition.x) / size.x * data.AlphamapWidth());
    const int z = static_cast<int>((position.z - terrainPosition.z) / size.z * data.AlphamapHeight());
    return data.GetAlphamap(x, z);
}

int SurfaceDatabase::GetTerrainTextureIndex(const std::vector<float>& mix) {
    int best = 0;
    // The strict comparison keeps the earlier layer on a tie: weights 0.2, 0.4, 0.4 give index 1.
    for (size_t i = 1; i < mix.size(); ++i)
        if (mix[i] > mix[static_cast<size_t>(best)]) best = static_cast<int>(i);
    return best;
}

SurfaceData* SurfaceDatabase::GetTerrainSurfaceData(const Vector3& position, const TerrainData& data,
                                                    const Vector3& terrainPosition) const {
    const int index = GetTerrainTextureIndex(GetTerrainTextureMix(position, data, terrainPosition));
    const auto& layers = data.Layers();
    // The range test has to stand before the texture test, which indexes the layers; it also
    // covers a terrain without layers.
    if (index < 0 || static_cast<size_t>(index) >= layers.size() ||
        layers[static_cast<size_t>(index)].texture.empty())
        return m_DefaultSurface.get();
    return GetSurfaceData(layers[static_cast<size_t>(index)].texture);
}

SurfaceData* SurfaceDatabase::GetSurfaceData(const Collider& collider, const Vector3& position,
                                             int triangleIndex) const {
    if (const Terrain* terrain = collider.GameObject().GetComponent<Terrain>())
        return GetTerrainSurfaceData(position, terrain->Data(), terrain->GetTransform().Position());
    const std::string texture = GetMeshTexture(collider, triangleIndex);
    return texture.empty() ? m_DefaultSurface.get() : GetSurfaceData(texture);
}

SurfaceData* SurfaceDatabase::GetSurfaceData(const RaycastHit& hit) const {
    const Collider* collider = hit.GetCollider();
    // A hit without a collider gives null, not the default entry.
    return collider ? GetSurfaceData(*collider, hit.point, hit.triangleIndex) : nullptr;
}

SurfaceData* SurfaceDatabase::GetSurfaceData(const Ray& ray, float maxDistance, uint32_t layerMask) const {
    RaycastHit hit;
    if (!Physics::Raycast(ray, hit, maxDistance, layerMask, TriggerRule::Ignore)) return nullptr;
    return GetSurfaceData(hit);
}

std::string SurfaceDatabase::GetMeshTexture(const Collider& collider, int) {
    const SceneObject& object = collider.GameObject();
    // An identity decides alone: if its texture is empty, the material is not consulted and the
    // collider overload answers with the default entry.
    if (const SurfaceIdentity* identity = object.GetComponent<SurfaceIdentity>()) return identity->Texture();
    if (const MeshRenderer* renderer = object.GetComponent<MeshRenderer>())
        if (const auto material = renderer->SharedMaterial()) return material->MainTexture();
    return {};
}

}  // namespace cw
