/*
 * Keeps heights, layer weights and trees in flat arrays, each group with its own version counter
 * that a rejected write leaves alone. Heights are stored as shares and become metres only when
 * read through GetHeight, on which the interpolation, normal and steepness queries build in turn.
 * The weight array must hold width * height * layers values, so changing the layers or the cell
 * counts goes through ResetAlpha.
 */
#include "engine/terrain/TerrainData.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace cw {

TerrainData::TerrainData() {
    m_heights.assign(static_cast<size_t>(m_resolution * m_resolution), 0.0f);
    // The layer has to exist before ResetAlpha, which sizes the weights by the layer count.
    m_layers.push_back(TerrainLayer{"Default", "", {15, 15}});
    ResetAlpha();
}

void TerrainData::SetHeightmapResolution(int resolution) {
    m_resolution = std::max(resolution, 2);
    m_heights.assign(static_cast<size_t>(m_resolution) * static_cast<size_t>(m_resolution), 0.0f);
    ++m_heightsVersion;
}

void TerrainData::SetSize(const Vector3& size) {
    // The 1 mm floor on x and z keeps divisions by them finite; y may be 0. A new size counts as a
    // height change because the collider's heights are scaled by it.
    m_size = {std::max(std::fabs(size.x), 1e-3f), std::fabs(size.y), std::max(std::fabs(size.z), 1e-3f)};
    ++m_heightsVersion;
}

bool TerrainData::SetHeights(std::vector<float> heights) {
    if (heights.size() != m_heights.size()) return false;
    // Clamping alone would let NaN through, so non-finite samples become 0.
    for (float& h : heights) h = std::isfinite(h) ? std::clamp(h, 0.0f, 1.0f) : 0.0f;
    m_heights = std::move(heights);
    ++m_heightsVersion;
    return true;
}

void TerrainData::SetHeight(int x, int z, float h) {
    if (x < 0 || z < 0 || x >= m_resolution || z >= m_resolution) return;
    m_heights[static_cast<size_t>(z * m_resolution + x)] =
        std::isfinite(h) ? std::clamp(h, 0.0f, 1.0f) : 0.0f;
    ++m_heightsVersion;
}

float TerrainData::GetHeight(int x, int z) const {
    x = std::clamp(x, 0, m_resolution - 1);
    z = std::clamp(z, 0, m_resolution - 1);
    return m_heights[static_cast<size_t>(z * m_resolution + x)] * m_size.y;
}

float TerrainData::GetInterpolatedHeight(float nx, float nz) const {
    const float n = static_cast<float>(m_resolution - 1);
    const float gx = std::clamp(nx, 0.0f, 1.0f) * n;
    const float gz = std::clamp(nz, 0.0f, 1.0f) * n;
    // At nx = 1 with 33 samples, gx is 32 but x stays 31 with u = 1, so x + 1 is still the last
    // sample.
    const int x = std::min(static_cast<int>(gx), m_resolution - 2);
    const int z = std::min(static_cast<int>(gz), m_resolution - 2);
    const float u = gx - static_cast<float>(x), v = gz - static_cast<float>(z);
    const float h00 = GetHeight(x, z), h10 = GetHeight(x + 1, z);
    const float h01 = GetHeight(x, z + 1), h11 = GetHeight(x + 1, z + 1);
    // The quad's diagonal runs from (x+1, z) to (x, z+1), as in the physics height field.
    if (u + v <= 1) return h00 + (h10 - h00) * u + (h01 - h00) * v;
    // The far triangle is measured back from h11. With h11 = 10, the other corners 0 and u = v =
    // 0.75, this gives 10 - 2.5 - 2.5 = 5.
    return h11 + (h01 - h11) * (1 - u) + (h10 - h11) * (1 - v);
}

Vector3 TerrainData::GetInterpolatedNormal(float nx, float nz) const {
    // Central differences over one cell give a smooth normal across triangle edges.
    const float n = static_cast<float>(m_resolution - 1);
    const float dx = 1.0f / n, dz = 1.0f / n;
    const float hl = GetInterpolatedHeight(nx - dx, nz), hr = GetInterpolatedHeight(nx + dx, nz);
    const float hd = GetInterpolatedHeight(nx, nz - dz), hu = GetInterpolatedHeight(nx, nz + dz);
    // Samples past the border are clamped to it, so the span shrinks too: at nx = 0 with 33
    // samples over 100 m it is 3.125 m instead of 6.25. Dividing by the full span would halve the
    // slope there.
    const float spanX = (std::min(nx + dx, 1.0f) - std::max(nx - dx, 0.0f)) * m_size.x;
    const float spanZ = (std::min(nz + dz, 1.0f) - std::max(nz - dz, 0.0f)) * m_size.z;
    const float sx = spanX > 0 ? (hr - hl) / spanX : 0.0f;
    const float sz = spanZ > 0 ? (hu - hd) / spanZ : 0.0f;
    // A surface rising by sx and sz per metre has the normal (-sx, 1, -sz); a rise of 1 along x
    // alone tilts it 45 degrees.
    return Vector3(-sx, 1, -sz).Normalized();
}

float TerrainData::GetSteepness(float nx, float nz) const {
    return Vector3::Angle(Vector3::Up(), GetInterpolatedNormal(nx, nz));
}

void TerrainData::SetLayers(std::vector<TerrainLayer> layers) {
    m_layers = std::move(layers);
    ResetAlpha();
}

void TerrainData::SetAlphamapResolution(int width, int height) {
    m_alphaWidth = std::max(width, 1);
    m_alphaHeight = std::max(height, 1);
    ResetAlpha();
}

void TerrainData::ResetAlpha() {
    const size_t layers = m_layers.size();
    m_alpha.assign(static_cast<size_t>(m_alphaWidth) * static_cast<size_t>(m_alphaHeight) * layers, 0.0f);
    // Each cell's weights lie together, so stepping by the layer count hits the first layer of
    // each cell: 0, 3, 6 with three layers.
    if (layers > 0)
        for (size_t i = 0; i < m_alpha.size(); i += layers) m_alpha[i] = 1.0f;
    ++m_alphaVersion;
}

std::vector<float> TerrainData::GetAlphamap(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_alphaWidth || y >= m_alphaHeight || m_layers.empty()) return {};
    const size_t layers = m_layers.size();
    // Cell (2, 1) of a 16-wide map with three layers starts at (16 + 2) * 3 = 54 and takes 54 to
    // 56.
    const size_t at =
        (static_cast<size_t>(y) * static_cast<size_t>(m_alphaWidth) + static_cast<size_t>(x)) * layers;
    return {m_alpha.begin() + static_cast<long>(at), m_alpha.begin() + static_cast<long>(at + layers)};
}

bool TerrainData::SetAlphamap(int x, int y, const std::vector<float>& weights) {
    const size_t layers = m_layers.size();
    // Weights are stored as given, neither clamped nor rescaled to a sum of 1.
    if (x < 0 || y < 0 || x >= m_alphaWidth || y >= m_alphaHeight || weights.size() != layers) return false;
    const size_t at =
        (static_cast<size_t>(y) * static_cast<size_t>(m_alphaWidth) + static_cast<size_t>(x)) * layers;
    std::copy(weights.begin(), weights.end(), m_alpha.begin() + static_cast<long>(at));
    ++m_alphaVersion;
    return true;
}

bool TerrainData::SetAlphamaps(std::vector<float> weights) {
    if (weights.size() != m_alpha.size()) return false;
    m_alpha = std::move(weights);
    ++m_alphaVersion;
    return true;
}

void TerrainData::SetTreePrototypes(std::vector<TreePrototype> prototypes) {
    m_prototypes = std::move(prototypes);
    ++m_treesVersion;
}

TreeInstance TerrainData::GetTreeInstance(int index) const {
    if (index < 0 || index >= TreeInstanceCount()) return {};
    return m_trees[static_cast<size_t>(index)];
}

bool TerrainData::SetTreeInstance(int index, const TreeInstance& tree) {
    if (index < 0 || index >= TreeInstanceCount()) return false;
    m_trees[static_cast<size_t>(index)] = tree;
    ++m_treesVersion;
    return true;
}

void TerrainData::SetTreeInstances(std::vector<TreeInstance> trees, bool snapToHeightmap) {
    // Ground metres are divided back into a share: 12 m at a size.y of 30 is stored as 0.4. With a
    // zero height the given y stays. Later height edits do not move the trees.
    if (snapToHeightmap && m_size.y > 0)
        for (TreeInstance& t : trees)
            t.position.y = GetInterpolatedHeight(t.position.x, t.position.z) / m_size.y;
    m_trees = std::move(trees);
    ++m_treesVersion;
}

void TerrainData::AddTreeInstance(const TreeInstance& tree) {
    m_trees.push_back(tree);
    ++m_treesVersion;
}

}  // namespace cw
