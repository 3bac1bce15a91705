/*
 * Turns terrain data into what the renderer draws: ground meshes cut into square pieces, tree
 * parts as instances of three shared shapes, and the texture that holds the baked ground colour.
 * Get keeps a cache per terrain and compares stored version numbers with the data's, rebuilding
 * ground before trees because trees take their height from it. Collect drops the terrains that Get
 * was not asked for since the previous Collect, so it belongs after a full round of Get calls.
 * BuildGround and BuildTrees can also be used alone to fill plain meshes, without the cache.
 */
#include "engine/gl/TerrainDrawer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/render/Primitives.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"

namespace cw {

namespace {
constexpr float kTreeHeight = 9;      // metres at height scale 1
constexpr float kCrownRadius = 2.2f;  // metres at width scale 1

// The words match anywhere in the name and in any case, so "Tall_Pine_02" counts. The name is
// taken by value because it is lowered in place; the cast to unsigned char is needed since tolower
// is undefined for negative values.
bool IsConifer(std::string name) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name.find("pine") != std::string::npos || name.find("fir") != std::string::npos ||
           name.find("spruce") != std::string::npos || name.find("conifer") != std::string::npos;
}

// Appends `shape` scaled and moved, tinted by `tint`.
void Place(Mesh& out, const Mesh& shape, const Vector3& scale, const Vector3& offset, const Color& tint) {
    Mesh placed;
    std::vector<Vector3> v = shape.Vertices();
    std::vector<Vector3> n = shape.Normals();
    for (Vector3& p : v) p = Vector3::Scale(p, scale);
    // Normals scale by the inverse, or they would tilt off a stretched surface: with scale (2, 1,
    // 1) a normal along (1, 1, 0) becomes (0.5, 1, 0) before it is normalised. A zero scale gives
    // 0 here instead of a division by zero.
    const Vector3 inv{scale.x != 0 ? 1 / scale.x : 0, scale.y != 0 ? 1 / scale.y : 0,
                      scale.z != 0 ? 1 / scale.z : 0};
    for (Vector3& q : n) q = Vector3::Scale(q, inv).Normalized();
    placed.SetVertices(std::move(v));
    placed.SetNormals(std::move(n));
    placed.SetUv(shape.Uv());
    placed.SetColors(std::vector<Color>(placed.Vertices().size(), tint));
    placed.SetIndices(shape.Indices());
    out.Append(placed, offset);
}
}  // namespace

void TerrainDrawer::BuildGround(const TerrainData& data, Mesh& ground) {
    const int n = data.HeightmapResolution();
    BuildGround(data, 0, 0, n - 1, n - 1, ground);
}

// Both ends of the range are included, so neighbouring pieces repeat the vertices on their common
// edge and no gap opens. Positions, uvs and normals are worked out over the whole terrain, which
// lets pieces fit together without an offset of their own.
void TerrainDrawer::BuildGround(const TerrainData& data, int fromX, int fromZ, int toX, int toZ,
                                Mesh& ground) {
    const int n = data.HeightmapResolution();
    // Ranges past the edge are cut, which is how the last piece in a row may be smaller: with n =
    // 5, asking for 3 to 9 gives 3 to 4, two columns.
    fromX = std::clamp(fromX, 0, n - 1), toX = std::clamp(toX, fromX, n - 1);
    fromZ = std::clamp(fromZ, 0, n - 1), toZ = std::clamp(toZ, fromZ, n - 1);
    const int cols = toX - fromX + 1, rows = toZ - fromZ + 1;
    const Vector3 size = data.Size();
    const int layers = data.AlphamapLayers();
    const int aw = data.AlphamapWidth(), ah = data.AlphamapHeight();
    const std::vector<float>& alpha = data.Alphamaps();
    std::vector<Vector3> v, nrm;
    std::vector<Vector2> uv;
    std::vector<Color> weights;
    v.reserve(static_cast<size_t>(cols) * rows);
    for (int z = fromZ; z <= toZ; ++z)
        for (int x = fromX; x <= toX; ++x) {
            const float nx = static_cast<float>(x) / (n - 1), nz = static_cast<float>(z) / (n - 1);
            v.push_back({nx * size.x, data.GetHeight(x, z), nz * size.z});
            nrm.push_back(data.GetInterpolatedNormal(nx, nz));
            uv.push_back({nx, nz});
            // A terrain without layers puts its full weight on the first slot.
            float w[4] = {layers == 0 ? 1.0f : 0, 0, 0, 0};
            if (layers > 0 && static_cast<int>(alpha.size()) >= aw * ah * layers) {
                // Bilinear look-up of the cell weights.
                const float fx = nx * (aw - 1), fy = nz * (ah - 1);
                // With nx = 0.5 and four cells across, fx is 1.5: cells 1 and 2 are blended half
                // and half. On the far edge x1 is held at the last cell, so nothing is read past
                // the end.
                const int x0 = std::clamp(static_cast<int>(fx), 0, aw - 1),
                          y0 = std::clamp(static_cast<int>(fy), 0, ah - 1);
                const int x1 = std::min(x0 + 1, aw - 1), y1 = std::min(y0 + 1, ah - 1);
                const float tx = fx - x0, ty = fy - y0;
                for (int l = 0; l < std::min(layers, 4); ++l) {
                    auto at = [&](int cx, int cy) {
                        // The weights of one cell lie next to each other, one for each layer, so
                        // the layer is the fastest-moving index.
                        return alpha[(static_cast<size_t>(cy) * aw + cx) * layers + l];
                    };
                    w[l] = (at(x0, y0) * (1 - tx) + at(x1, y0) * tx) * (1 - ty) +
                           (at(x0, y1) * (1 - tx) + at(x1, y1) * tx) * ty;
                }
                // Only the first four layers fit in a colour. Dividing by the sum makes up for
                // weight lost to later ones: 0.2 and 0.2 become 0.5 and 0.5. Where next to nothing
                // is left, the first layer takes over.
                const float sum = w[0] + w[1] + w[2] + w[3];
                if (sum > 1e-5f)
                    for (float& k : w) k /= sum;
                else
                    w[0] = 1;
            }
            weights.push_back({w[0], w[1], w[2], w[3]});
        }
    std::vector<uint32_t> idx;
    idx.reserve(static_cast<size_t>(cols - 1) * (rows - 1) * 6);
    for (int z = 0; z + 1 < rows; ++z)
        for (int x = 0; x + 1 < cols; ++x) {
            // With three columns, the cell at x = 1, z = 0 has i = 1 and up = 4, giving the
            // triangles 1, 4, 5 and 1, 5, 2.
            const uint32_t i = static_cast<uint32_t>(z * cols + x);
            const uint32_t up = i + static_cast<uint32_t>(cols);
            // Clockwise seen from above: the grid's front faces the sky.
            idx.insert(idx.end(), {i, up, up + 1, i, up + 1, i + 1});
        }
    ground.SetVertices(std::move(v));
    ground.SetNormals(std::move(nrm));
    ground.SetUv(std::move(uv));
    ground.SetColors(std::move(weights));
    ground.SetIndices(std::move(idx));
}

void TerrainDrawer::BuildTrees(const TerrainData& data, Mesh& trunks, Mesh& crowns) {
    std::vector<size_t> all(data.TreeInstances().size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = i;
    BuildTrees(data, all, trunks, crowns);
}

// The shapes are built on first use and live until the program ends, so the returned reference
// stays valid. Merged meshes and instances both start from them and so look alike.
const Mesh& TerrainDrawer::ShapeMesh(TreeShape shape) {
    static const std::shared_ptr<Mesh> trunk = Primitives::Cylinder(0.5f, 1, 7);
    static const std::shared_ptr<Mesh> cone = Primitives::Cone(1, 1, 9);
    static const std::shared_ptr<Mesh> ball = Primitives::Sphere(1, 10);
    return shape == kTrunk ? *trunk : shape == kCone ? *cone : *ball;
}

// Scales first and then moves, with no rotation. The offset is relative to the terrain, so the
// terrain's own position still has to be added by whoever draws the copy.
Matrix4x4 TerrainDrawer::TreeCopy::Model() const {
    return Matrix4x4::Translate(offset) * Matrix4x4::Scale(scale);
}

// A broadleaf tree gives two copies (trunk, ball) and a conifer three (trunk, two cones). Indices
// out of range and felled trees give none, so the result does not line up with the list passed in.
std::vector<TerrainDrawer::TreeCopy> TerrainDrawer::TreeCopies(const TerrainData& data,
                                                               const std::vector<size_t>& trees) {
    std::vector<TreeCopy> out;
    const Vector3 size = data.Size();
    const auto& prototypes = data.TreePrototypes();
    const std::vector<TreeInstance>& records = data.TreeInstances();
    for (const size_t index : trees) {
        if (index >= records.size()) continue;
        const TreeInstance& t = records[index];
        if (t.widthScale <= 0 || t.heightScale <= 0) continue;  // felled: shrunk to nothing
        const float nx = std::clamp(t.position.x, 0.0f, 1.0f), nz = std::clamp(t.position.z, 0.0f, 1.0f);
        // Trees stand on the ground the terrain draws, whatever height the record holds.
        const Vector3 base{nx * size.x, data.GetInterpolatedHeight(nx, nz), nz * size.z};
        const float h = kTreeHeight * t.heightScale;
        const float w = t.widthScale;
        // A prototype index outside the list is accepted and makes a broadleaf tree.
        const bool conifer = t.prototypeIndex >= 0 &&
                             t.prototypeIndex < static_cast<int>(prototypes.size()) &&
                             IsConifer(prototypes[t.prototypeIndex].name);
        const float trunkHeight = conifer ? h * 0.35f : h * 0.5f;
        out.push_back({kTrunk,
                       {0.45f * w, trunkHeight, 0.45f * w},
                       base + Vector3{0, trunkHeight * 0.5f, 0},
                       Color{0.9f, 0.85f, 0.8f}});
        const Color leaf = t.color * (conifer ? Color{0.75f, 0.9f, 0.8f} : Color{1, 1, 1});
        if (conifer) {
            const float r = kCrownRadius * w * 0.85f;
            // The two cones overlap to form one crown: at height scale 1, h is 9 and their centres
            // sit at 4.725 and 7.2 metres.
            out.push_back({kCone, {r, h * 0.55f, r}, base + Vector3{0, h * 0.25f + h * 0.275f, 0}, leaf});
            out.push_back(
                {kCone, {r * 0.7f, h * 0.4f, r * 0.7f}, base + Vector3{0, h * 0.6f + h * 0.2f, 0}, leaf});
        } else {
            const float r = kCrownRadius * w;
            // At h = 9 the ball's centre is at 6.12 metres with a half height of 2.7, so it starts
            // at 3.42 and hides the trunk's top at 4.5.
            out.push_back({kBall, {r, h * 0.3f, r}, base + Vector3{0, h * 0.68f, 0}, leaf});
        }
    }
    return out;
}

// Clears both meshes first, then merges every trunk into one and every crown part into the other.
// The tint ends up in the vertex colours.
void TerrainDrawer::BuildTrees(const TerrainData& data, const std::vector<size_t>& trees, Mesh& trunks,
                               Mesh& crowns) {
    trunks.Clear();
    crowns.Clear();
    for (const TreeCopy& c : TreeCopies(data, trees))
        Place(c.shape == kTrunk ? trunks : crowns, ShapeMesh(c.shape), c.scale, c.offset, c.tint);
}

// Doubles from 64 until 1.5 times the size covers the wanted count, and stops at 2048. A longer
// side of 300 metres wants 1200 texels: 512 falls short (768), so 1024 is chosen.
int TerrainDrawer::AlbedoSize(const Vector3& size) {
    constexpr float kMetresPerTexel = 0.25f;
    const float wanted = std::max(size.x, size.z) / kMetresPerTexel;
    int texels = 64;
    while (texels < 2048 && texels * 1.5f < wanted) texels *= 2;
    return texels;
}

// The result borrows its meshes and texture from the cache, so it must not be used after Collect
// has dropped the terrain or a later Get has rebuilt its pieces. albedoStale is reported once: the
// state it is compared with is updated in the same call, so the caller has to bake when it is set.
TerrainDrawer::Meshes TerrainDrawer::Get(const Terrain& terrain) {
    Entry& e = m_entries[&terrain];
    e.seen = true;
    const std::shared_ptr<TerrainData>& data = terrain.SharedData();
    // Entries are keyed by the terrain's address, so the data is compared too: the terrain may
    // have been given other data since. A new entry holds none and counts as changed.
    const bool newData = e.data.lock() != data;
    const int cells = std::max(data->HeightmapResolution() - 1, 1);
    // Rounds up so that a partly filled piece is kept: 100 cells in pieces of 32 would make 4 a
    // side.
    const int piecesPerSide = (cells + kPieceCells - 1) / kPieceCells;
    const bool reshaped = piecesPerSide != e.piecesX;
    if (reshaped) {
        e.pieces.clear();
        e.pieces.resize(static_cast<size_t>(piecesPerSide) * piecesPerSide);
        for (PieceMeshes& p : e.pieces) p.ground = std::make_unique<GpuMesh>();
        e.piecesX = e.piecesZ = piecesPerSide;
    }
    // Layer weights sit in the vertex colours, so painting layers rebuilds the ground just as
    // changing heights does.
    if (newData || reshaped || e.heights != data->HeightsVersion() || e.alpha != data->AlphamapsVersion()) {
        for (int pz = 0; pz < piecesPerSide; ++pz)
            for (int px = 0; px < piecesPerSide; ++px) {
                PieceMeshes& p = e.pieces[static_cast<size_t>(pz) * piecesPerSide + px];
                Mesh ground;
                BuildGround(*data, px * kPieceCells, pz * kPieceCells, (px + 1) * kPieceCells,
                            (pz + 1) * kPieceCells, ground);
                p.ground->Upload(ground);
                p.groundBounds = ground.GetBounds();
            }
        e.heights = data->HeightsVersion();
        e.alpha = data->AlphamapsVersion();
        e.trees = 0;  // trees follow the ground
    }
    if (newData || reshaped || e.trees != data->TreesVersion()) {
        std::vector<std::vector<size_t>> byPiece(e.pieces.size());
        const std::vector<TreeInstance>& records = data->TreeInstances();
        auto cell = [&](float t) {
            // A position of exactly 1 can compute to one piece past the end; the clamp below puts
            // it in the last piece.
            const float u = t >= 0 ? std::min(t, 1.0f) : 0.0f;  // NaN goes to the first piece
            return std::clamp(static_cast<int>(u * cells) / kPieceCells, 0, piecesPerSide - 1);
        };
        for (size_t i = 0; i < records.size(); ++i) {
            const int px = cell(records[i].position.x), pz = cell(records[i].position.z);
            byPiece[static_cast<size_t>(pz) * piecesPerSide + px].push_back(i);
        }
        Bounds shapeBounds[kTreeShapes];
        for (int k = 0; k < kTreeShapes; ++k)
            shapeBounds[k] = ShapeMesh(static_cast<TreeShape>(k)).GetBounds();
        for (size_t i = 0; i < e.pieces.size(); ++i) {
            PieceMeshes& p = e.pieces[i];
            for (std::vector<GpuInstance>& list : p.trees) list.clear();
            p.hasTrees = false;
            for (const TreeCopy& c : TreeCopies(*data, byPiece[i])) {
                p.trees[c.shape].push_back(MakeGpuInstance(c.Model(), c.tint));
                const Bounds& unit = shapeBounds[c.shape];
                // Scaling the centre and extents is exact because copies are never rotated and
                // felled trees, with scales of zero or less, were left out.
                const Bounds box{Vector3::Scale(unit.center, c.scale) + c.offset,
                                 Vector3::Scale(unit.extents, c.scale)};
                if (p.hasTrees)
                    p.treeBounds.Encapsulate(box);
                else
                    p.treeBounds = box;
                p.hasTrees = true;
            }
        }
        e.trees = data->TreesVersion();
    }
    e.data = data;
    Meshes out;
    for (int k = 0; k < kTreeShapes; ++k) {
        // Uploaded once and shared by every terrain this drawer handles.
        if (!m_shapes[k]) {
            m_shapes[k] = std::make_unique<GpuMesh>();
            m_shapes[k]->Upload(ShapeMesh(static_cast<TreeShape>(k)));
        }
        out.treeShapes[k] = m_shapes[k].get();
    }
    out.pieces.reserve(e.pieces.size());
    for (PieceMeshes& p : e.pieces) {
        Piece piece{p.ground.get(), p.trees, p.groundBounds};
        // A tree belongs to the piece its foot stands in, but its crown can reach past that
        // ground, so the piece's box grows to hold it.
        if (p.hasTrees) piece.bounds.Encapsulate(p.treeBounds);
        out.pieces.push_back(piece);
    }
    const auto& layers = data->Layers();
    // Joins the texture names and tile sizes of the first four layers, so that a change to any of
    // them shows as a different string.
    std::string signature;
    for (size_t i = 0; i < 4 && i < layers.size(); ++i) {
        out.layerTextures[i] = layers[i].texture.empty() ? layers[i].name : layers[i].texture;
        out.layerTiles[i][0] = layers[i].tileSize.x > 0 ? layers[i].tileSize.x : 15;
        out.layerTiles[i][1] = layers[i].tileSize.y > 0 ? layers[i].tileSize.y : 15;
        signature += out.layerTextures[i] + ':' + std::to_string(out.layerTiles[i][0]) + ',' +
                     std::to_string(out.layerTiles[i][1]) + ';';
    }
    const int size = AlbedoSize(data->Size());
    if (!e.albedo.Id() || size != e.albedoSize) {
        e.albedo.Create();
        e.albedoSize = size;
        e.bakedLayers = "\n";  // never a real signature: bake
    }
    // Height changes alone do not call for a new bake, since the colour depends on weights and
    // layers. The comparison must come before the two assignments below, which would otherwise
    // hide every change.
    out.albedoStale =
        newData || reshaped || e.bakedAlpha != data->AlphamapsVersion() || e.bakedLayers != signature;
    e.bakedAlpha = data->AlphamapsVersion();
    e.bakedLayers = std::move(signature);
    out.albedo = e.albedo.Id();
    out.albedoSize = e.albedoSize;
    return out;
}

// Keeps what Get marked and clears the marks for the next round. A second call with no Get between
// would drop every terrain and force a full rebuild.
void TerrainDrawer::Collect() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (!it->second.seen) {
            it = m_entries.erase(it);
        } else {
            it->second.seen = false;
            ++it;
        }
    }
}

}  // namespace cw
