#pragma once
// The data of a terrain: a square height map, its size in metres, texture layers with
// per-cell weights (alpha maps), tree prototypes and tree records. Heights are stored as
// shares of size.y (0..1), sample (x, z) at index z * resolution + x. Every change bumps a
// version counter, so the terrain's collider and the renderer can tell when to refresh.

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/terrain/TerrainLayer.h"
#include "engine/terrain/TreeInstance.h"
#include "engine/terrain/TreePrototype.h"

namespace cw {

class TerrainData {
public:
    TerrainData();

    // --- height map ---
    int HeightmapResolution() const { return m_resolution; }
    /// Sets the number of samples per side (at least 2); heights are reset to 0.
    void SetHeightmapResolution(int resolution);
    /// Size in metres: x and z span the map, y is the height of a sample of 1.
    const Vector3& Size() const { return m_size; }
    void SetSize(const Vector3& size);
    /// Normalised heights (0..1), resolution^2 of them.
    const std::vector<float>& Heights() const { return m_heights; }
    /// Replaces all heights (ignored unless the count matches; values are clamped to 0..1).
    bool SetHeights(std::vector<float> normalisedHeights);
    /// Sets one sample (normalised); ignored outside the map.
    void SetHeight(int x, int z, float normalisedHeight);
    /// Height in metres of one sample (clamped to the map).
    float GetHeight(int x, int z) const;
    /// Height in metres at normalised coordinates, over the same triangles the collider uses.
    float GetInterpolatedHeight(float nx, float nz) const;
    /// Unit surface normal at normalised coordinates.
    Vector3 GetInterpolatedNormal(float nx, float nz) const;
    /// Slope in degrees at normalised coordinates.
    float GetSteepness(float nx, float nz) const;

    // --- texture layers and alpha maps ---
    const std::vector<TerrainLayer>& Layers() const { return m_layers; }
    /// Replaces the layers; weights are reset with everything on the first layer.
    void SetLayers(std::vector<TerrainLayer> layers);
    int AlphamapWidth() const { return m_alphaWidth; }
    int AlphamapHeight() const { return m_alphaHeight; }
    int AlphamapLayers() const { return static_cast<int>(m_layers.size()); }
    /// Sets the alpha-map size in cells (at least 1 each); weights are reset.
    void SetAlphamapResolution(int width, int height);
    /// The weights of every layer at one cell; empty outside the map.
    std::vector<float> GetAlphamap(int x, int y) const;
    /// Sets the weights of one cell (one per layer; ignored when the count or cell is wrong).
    bool SetAlphamap(int x, int y, const std::vector<float>& weights);
    /// All weights, cell (x, y) layer l at ((y * width) + x) * layers + l.
    const std::vector<float>& Alphamaps() const { return m_alpha; }
    bool SetAlphamaps(std::vector<float> weights);

    // --- trees ---
    const std::vector<TreePrototype>& TreePrototypes() const { return m_prototypes; }
    void SetTreePrototypes(std::vector<TreePrototype> prototypes);
    /// A copy of the tree records.
    std::vector<TreeInstance> TreeInstances() const { return m_trees; }
    int TreeInstanceCount() const { return static_cast<int>(m_trees.size()); }
    /// One record (a default record when out of range).
    TreeInstance GetTreeInstance(int index) const;
    /// Replaces one record; false (and no change) when the index is out of range.
    bool SetTreeInstance(int index, const TreeInstance& tree);
    /// Replaces every record; with `snapToHeightmap` each tree's y is set to the ground.
    void SetTreeInstances(std::vector<TreeInstance> trees, bool snapToHeightmap = false);
    /// Appends a record.
    void AddTreeInstance(const TreeInstance& tree);

    // --- change tracking ---
    uint64_t HeightsVersion() const { return m_heightsVersion; }
    uint64_t AlphamapsVersion() const { return m_alphaVersion; }
    uint64_t TreesVersion() const { return m_treesVersion; }

private:
    void ResetAlpha();

    int m_resolution = 33;
    Vector3 m_size{100, 30, 100};
    std::vector<float> m_heights;
    std::vector<TerrainLayer> m_layers;
    int m_alphaWidth = 16, m_alphaHeight = 16;
    std::vector<float> m_alpha;
    std::vector<TreePrototype> m_prototypes;
    std::vector<TreeInstance> m_trees;
    uint64_t m_heightsVersion = 1, m_alphaVersion = 1, m_treesVersion = 1;
};

}  // namespace cw
