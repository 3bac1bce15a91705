/*
 * Turns a texture name or a terrain point into a surface entry. For terrain, the point picks an
 * alpha-map cell, the cell's weights pick a layer, and that layer's texture goes through the same
 * search as a plain name.
 */
#include "game/player/surfaces/SurfaceDatabase.h"

#include "engine/terrain/TerrainData.h"

namespace cw {

SurfaceData* SurfaceDatabase::GetSurfaceData(const std::string& texture) const {
    for (const auto& surface : m_Surfaces)
        if (surface && surface->HasTexture(texture)) return surface.get();
    return m_DefaultSurface.get();
}

std::vector<float> SurfaceDatabase::GetTerrainTextureMix(const Vector3& position, const TerrainData& data,
                                                         const Vector3& terrainPosition) {
    const Vector3& size = data.Size();
    // Guards the divisions below.
    if (size.x <= 0 || size.z <= 0) return {};
    // The offset becomes a fraction of the terrain, then a cell: 25 m into 100 m with 512 cells
    // gives 128.
    const int x = static_cast<int>((position.x - terrainPosition.x) / size.x * data.AlphamapWidth());
    const int z = static_cast<int>((position.z - terrainPosition.z) / size.z * data.AlphamapHeight());
    return data.GetAlphamap(x, z);
}

int SurfaceDatabase::GetTerrainTextureIndex(const std::vector<float>& mix) {
    int best = 0;
    for (size_t i = 1; i < mix.size(); ++i)
        if (mix[i] > mix[static_cast<size_t>(best)]) best = static_cast<int>(i);
    return best;
}

SurfaceData* SurfaceDatabase::GetTerrainSurfaceData(const Vector3& position, const TerrainData& data,
                                                    const Vector3& terrainPosition) const {
    const int index = GetTerrainTextureIndex(GetTerrainTextureMix(position, data, terrainPosition));
    const auto& layers = data.Layers();
    // An empty mix still gives index 0, so a terrain without layers has to be caught here.
    if (index < 0 || static_cast<size_t>(index) >= layers.size() ||
        layers[static_cast<size_t>(index)].texture.empty())
        return m_DefaultSurface.get();
    return GetSurfaceData(layers[static_cast<size_t>(index)].texture);
}

}  // namespace cw
