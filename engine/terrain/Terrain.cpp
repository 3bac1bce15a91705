/*
 * Places a TerrainData in the world: queries turn a world point into normalised map coordinates,
 * then let the data answer. The collider follows by comparing version counters, checked on waking,
 * on a data swap and in each physics step, so unchanged heights cost no copy. Enabled terrains
 * also sit in a process-wide list of raw pointers, which disabling and destruction both clear.
 */
#include "engine/terrain/Terrain.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/TerrainCollider.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace cw {

namespace {

// One list for the process: terrains are few, and the renderer and navigation read it every
// frame, where a search of the whole scene would cost more than all their terrain work.
std::vector<Terrain*>& Registry() {
    static std::vector<Terrain*> list;
    return list;
}
uint64_t g_registryVersion = 0;

}  // namespace

Terrain::Terrain() : m_data(std::make_shared<TerrainData>()) {}
// An engine tearing its scenes down destroys components without disabling them first.
Terrain::~Terrain() {
    LeaveRegistry();
}

const std::vector<Terrain*>& Terrain::EnabledTerrains() {
    return Registry();
}
uint64_t Terrain::EnabledTerrainsVersion() {
    return g_registryVersion;
}
bool Terrain::BelongsTo(const Engine& engine) const {
    return &GameObject().GetScene().GetEngine() == &engine;
}

void Terrain::OnEnable() {
    std::vector<Terrain*>& list = Registry();
    // A second entry would outlive the terrain, since LeaveRegistry erases one entry per call.
    if (std::find(list.begin(), list.end(), this) != list.end()) return;
    list.push_back(this);
    ++g_registryVersion;
}

void Terrain::OnDisable() {
    LeaveRegistry();
}

void Terrain::LeaveRegistry() {
    std::vector<Terrain*>& list = Registry();
    const auto it = std::find(list.begin(), list.end(), this);
    // Destruction after a disable ends here, leaving the version unchanged.
    if (it == list.end()) return;
    list.erase(it);  // keeps the others in enabling order
    ++g_registryVersion;
}

void Terrain::SetData(std::shared_ptr<TerrainData> data) {
    if (!data) return;
    m_data = std::move(data);
    // Data counters start at 1, so 0 forces a push even when the new data has the same version
    // number as the old.
    m_syncedVersion = 0;
    SyncCollider();
}

Vector3 Terrain::GetPosition() const {
    return GetTransform().Position();
}

Vector3 Terrain::WorldToNormalized(const Vector3& p) const {
    // With the corner at (10, 0, 20) and size (100, 30, 100), the point (60, 15, 45) becomes (0.5,
    // 0.5, 0.25). SetSize keeps x and z above zero, but y may be 0 on a flat terrain, hence the
    // test.
    const Vector3 local = p - GetPosition();
    const Vector3& size = m_data->Size();
    return {local.x / size.x, size.y > 0 ? local.y / size.y : 0.0f, local.z / size.z};
}

float Terrain::SampleHeight(const Vector3& p) const {
    const Vector3 n = WorldToNormalized(p);
    return m_data->GetInterpolatedHeight(n.x, n.z);
}

float Terrain::SampleWorldHeight(const Vector3& p) const {
    return GetPosition().y + SampleHeight(p);
}

Vector3 Terrain::GetInterpolatedNormal(const Vector3& p) const {
    const Vector3 n = WorldToNormalized(p);
    return m_data->GetInterpolatedNormal(n.x, n.z);
}

bool Terrain::WorldToAlphamapCell(const Vector3& p, int& x, int& y) const {
    const Vector3 n = WorldToNormalized(p);
    if (!(n.x >= 0 && n.x <= 1 && n.z >= 0 && n.z <= 1)) return false;  // also rejects NaN
    // With 16 cells, 0.5 gives cell 8, while exactly 1 gives 16 and is lowered to 15.
    const int w = m_data->AlphamapWidth(), h = m_data->AlphamapHeight();
    // The far edge belongs to the last cell.
    x = std::min(static_cast<int>(n.x * static_cast<float>(w)), w - 1);
    y = std::min(static_cast<int>(n.z * static_cast<float>(h)), h - 1);
    return true;
}

std::vector<float> Terrain::GetAlphamapAt(const Vector3& p) const {
    int x = 0, y = 0;
    if (!WorldToAlphamapCell(p, x, y)) return {};
    return m_data->GetAlphamap(x, y);
}

TerrainCollider* Terrain::GetCollider() const {
    return GameObject().GetComponent<TerrainCollider>();
}

void Terrain::SyncCollider() {
    if (!m_awake) return;
    TerrainCollider* c = GetCollider();
    if (!c || m_syncedVersion == m_data->HeightsVersion()) return;
    m_syncedVersion = m_data->HeightsVersion();
    // Scales a copy, because the data keeps shares of the height while the collider is given
    // metres: 0.5 at a size.y of 30 becomes 15.
    std::vector<float> heights = m_data->Heights();
    const float scale = m_data->Size().y;
    for (float& h : heights) h *= scale;
    c->SetHeights(m_data->HeightmapResolution(), std::move(heights), m_data->Size());
}

Terrain* Terrain::FromCollider(const cw::Collider* collider) {
    // The cast also turns a null collider into a null result.
    if (!dynamic_cast<const TerrainCollider*>(collider)) return nullptr;
    return collider->GameObject().GetComponent<Terrain>();
}

Terrain* Terrain::ActiveTerrain() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->FindObjectOfType<Terrain>() : nullptr;
}

void Terrain::Awake() {
    // Must be set before SyncCollider, which does nothing until then.
    m_awake = true;
    if (!GetCollider()) GameObject().AddComponent<TerrainCollider>();
    SyncCollider();
}

// Many height edits between two steps cost a single push here.
void Terrain::FixedUpdate() {
    SyncCollider();
}

}  // namespace cw
