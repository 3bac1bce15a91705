#pragma once
// The surface table: the entry whose textures list the texture under a point, searched in
// order, else the default entry. On a terrain the texture is that of the layer with the
// largest weight in the alpha-map cell under the point.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "game/player/surfaces/SurfaceData.h"

namespace cw {

class Collider;
class TerrainData;
struct RaycastHit;

class SurfaceDatabase {
public:
    /// The answer when nothing matches (may be empty: callers then get none).
    std::shared_ptr<SurfaceData> m_DefaultSurface;
    std::vector<std::shared_ptr<SurfaceData>> m_Surfaces;

    /// The first entry that has `texture`, else the default one.
    SurfaceData* GetSurfaceData(const std::string& texture) const;
    /// The entry for the terrain texture under `position` on a terrain at `terrainPosition`.
    SurfaceData* GetTerrainSurfaceData(const Vector3& position, const TerrainData& data,
                                       const Vector3& terrainPosition) const;

    /// The entry of `collider` at `position`: a terrain's layer there, else the object's
    /// `SurfaceIdentity` or its material's main texture; the default entry when none matches.
    SurfaceData* GetSurfaceData(const Collider& collider, const Vector3& position, int triangleIndex) const;
    /// The same for what a ray hit.
    SurfaceData* GetSurfaceData(const RaycastHit& hit) const;
    /// The entry of what the ray hits first within `maxDistance` on `layerMask` (trigger
    /// volumes ignored); none when it hits nothing.
    SurfaceData* GetSurfaceData(const Ray& ray, float maxDistance, uint32_t layerMask) const;

    /// The texture that names a collider's surface: its object's `SurfaceIdentity`, else the
    /// main texture of its renderer's shared material, else empty. The triangle is not used.
    static std::string GetMeshTexture(const Collider& collider, int triangleIndex);
    /// The weights of every layer in the alpha-map cell under `position` (empty off the map).
    static std::vector<float> GetTerrainTextureMix(const Vector3& position, const TerrainData& data,
                                                   const Vector3& terrainPosition);
    /// The index of the largest weight (the first on equal weights; 0 for an empty mix).
    static int GetTerrainTextureIndex(const std::vector<float>& mix);
};

}  // namespace cw
