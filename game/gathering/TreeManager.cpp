/*
 * Pairs the terrain's trees with creators once, at Awake, then makes their clones: all at once
 * without a clone distance, otherwise as the focus moves. Update works out the focus's ground cell
 * and calls Refresh when it has changed; Refresh releases far clones and uses the grid to create
 * near ones. One index picks a tree's Entry, its handle in m_Trees and its number in a grid cell,
 * so entries must not be reordered after set-up. Felling comes back through the listener in each
 * live record.
 */
#include "game/gathering/TreeManager.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/terrain/Terrain.h"
#include "game/core/GameController.h"
#include "game/core/PlayerEventHandler.h"
#include "game/gathering/MineableObject.h"

namespace cw {

namespace {

// The focus is looked for again this many frames after it was missing: the look-up of a
// player that does not exist walks the scene.
constexpr int kFocusRetryFrames = 30;

float FlatDistanceSquared(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

}  // namespace

// When two creators name one prototype the first wins. SetUp turns the pointer into an index, so
// m_TreeCreators must keep its order afterwards.
const TreeCreator* TreeManager::GetTreeCreator(int32_t prototypeIndex) const {
    for (const TreeCreator& creator : m_TreeCreators)
        if (creator.PrototypeIndex() == prototypeIndex) return &creator;
    return nullptr;
}

void TreeManager::Awake() {
    GameObject().GetScene().GetEngine().GetServices().ProvideFirst(*this);
    SetUp();
}

void TreeManager::Start() {
    UpdateClones();
}

void TreeManager::Update() {
    if (m_CloneDistance <= 0) return;
    Transform* focus = Focus();
    if (!focus) return;
    const Vector3 at = focus->Position();
    const float cell = CellSize();
    // Rounded down rather than cut: cutting would put -0.5 and 0.5 both in cell 0 and miss a
    // crossing of the grid's edge.
    const auto cx = static_cast<int64_t>(std::floor((at.x - m_GridX) / cell));
    const auto cz = static_cast<int64_t>(std::floor((at.z - m_GridZ) / cell));
    // Row in the upper half, column in the lower: column 2 of row 1 gives 4294967298. The mask
    // keeps a negative column's sign out of the row.
    const int64_t key = (cz << 32) ^ (cx & 0xFFFFFFFF);
    if (m_HasCell && key == m_LastCell) return;  // the usual frame: same cell, nothing to do
    m_HasCell = true;
    m_LastCell = key;
    Refresh(at);
}

// Forgetting the last cell and the wait for the focus makes the Update below look and refresh at
// once, even in an unchanged cell.
void TreeManager::UpdateClones() {
    if (m_CloneDistance <= 0) return;
    m_HasCell = false;
    m_FocusRetry = 0;
    Update();
}

void TreeManager::SetUp() {
    Terrain* terrain = GameObject().GetComponent<Terrain>();
    if (!terrain) return;
    m_Terrain = Handle<Terrain>(terrain);
    // A copy taken before anything is felled: clones are made from it, and OnApplicationQuit
    // writes it back.
    m_InitialTrees = terrain->Data().TreeInstances();
    const Vector3 origin = GameObject().GetTransform().Position();
    const Vector3 size = terrain->Data().Size();
    for (size_t i = 0; i < m_InitialTrees.size(); ++i) {
        const TreeInstance& tree = m_InitialTrees[i];
        const TreeCreator* creator = GetTreeCreator(tree.prototypeIndex);
        if (!creator) continue;
        Entry entry;
        entry.tree = static_cast<int32_t>(i);
        entry.creator = static_cast<size_t>(creator - m_TreeCreators.data());
        entry.position =
            origin + Vector3{tree.position.x * size.x, tree.position.y * size.y, tree.position.z * size.z};
        m_Entries.push_back(entry);
    }
    m_Trees.resize(m_Entries.size());
    if (m_CloneDistance > 0) {
        BuildGrid();
        return;
    }
    for (size_t e = 0; e < m_Entries.size(); ++e) Create(e);
}

// A quarter of the distance, but at least 1: a distance of 40 gives 10, a distance of 2 gives 1.
float TreeManager::CellSize() const {
    return std::max(m_CloneDistance / 4, 1.0f);
}

void TreeManager::BuildGrid() {
    if (m_Entries.empty()) return;
    Vector3 lo = m_Entries[0].position, hi = lo;
    for (const Entry& e : m_Entries) {
        lo = Vector3::Min(lo, e.position);
        hi = Vector3::Max(hi, e.position);
    }
    const float cell = CellSize();
    m_GridX = lo.x;
    m_GridZ = lo.z;
    m_Columns = static_cast<int>((hi.x - lo.x) / cell) + 1;
    m_Rows = static_cast<int>((hi.z - lo.z) / cell) + 1;
    m_Grid.assign(static_cast<size_t>(m_Columns) * static_cast<size_t>(m_Rows), {});
    for (size_t i = 0; i < m_Entries.size(); ++i) {
        const int x = std::min(static_cast<int>((m_Entries[i].position.x - lo.x) / cell), m_Columns - 1);
        const int z = std::min(static_cast<int>((m_Entries[i].position.z - lo.z) / cell), m_Rows - 1);
        m_Grid[static_cast<size_t>(z) * m_Columns + x].push_back(static_cast<uint32_t>(i));
    }
}

// A configured focus is tried first on each call. After a failed look-up of the player the next 30
// calls return null without looking again.
Transform* TreeManager::Focus() {
    if (SceneObject* focus = m_Focus.Get()) return &focus->GetTransform();
    if (m_FocusRetry > 0) {
        --m_FocusRetry;
        return nullptr;
    }
    if (PlayerEventHandler* player = GameController::LocalPlayer()) return &player->GetTransform();
    m_FocusRetry = kFocusRetryFrames;
    return nullptr;
}

void TreeManager::Refresh(const Vector3& at) {
    // Looked at only when the focus enters another cell, it can be anywhere in that cell
    // until the next look: clones are made a cell and a half beyond the distance, and let go
    // only three cells beyond it, so that walking to and fro over a border does not churn.
    const float cell = CellSize();
    // With a distance of 40 and cells of 10, clones are made within 55 and kept to 70. A cell is
    // about 14.1 from corner to corner, so a tree 40 away is covered wherever the focus moves in
    // it.
    const float make = m_CloneDistance + 1.5f * cell, keep = m_CloneDistance + 3 * cell;

    for (size_t i = 0; i < m_Live.size();) {
        const Live& live = m_Live[i];
        const Entry& entry = m_Entries[live.entry];
        MineableObject* clone = m_Trees[live.entry].Get();
        const bool gone = !clone || entry.felled;
        const bool far = FlatDistanceSquared(entry.position, at) > keep * keep;
        // A damaged clone stays however far away it is, because letting it go would lose the
        // damage: from a start of 100, 80 keeps it.
        if (gone || (far && !(clone->Health() < live.startHealth))) {
            // Release moves the last record into place i, so i is looked at again instead of
            // stepping on.
            Release(i);
            continue;
        }
        ++i;
    }

    if (m_Grid.empty()) return;
    const int x0 = std::max(static_cast<int>(std::floor((at.x - make - m_GridX) / cell)), 0);
    const int x1 = std::min(static_cast<int>(std::floor((at.x + make - m_GridX) / cell)), m_Columns - 1);
    const int z0 = std::max(static_cast<int>(std::floor((at.z - make - m_GridZ) / cell)), 0);
    const int z1 = std::min(static_cast<int>(std::floor((at.z + make - m_GridZ) / cell)), m_Rows - 1);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x)
            for (uint32_t e : m_Grid[static_cast<size_t>(z) * m_Columns + x]) {
                const Entry& entry = m_Entries[e];
                if (entry.felled || entry.live) continue;
                if (FlatDistanceSquared(entry.position, at) <= make * make) Create(e);
            }
}

MineableObject* TreeManager::Create(size_t e) {
    Terrain* terrain = m_Terrain.Get();
    Entry& entry = m_Entries[e];
    if (!terrain || entry.felled) return nullptr;
    if (entry.live) return m_Trees[e].Get();
    MineableObject* clone = m_TreeCreators[entry.creator].CreateTree(
        *terrain, m_InitialTrees[static_cast<size_t>(entry.tree)], entry.tree);
    m_Trees[e] = Handle<MineableObject>(clone);
    if (!clone) return nullptr;
    Live live;
    live.entry = e;
    live.startHealth = clone->Health();
    // On the heap, so the listener bound below keeps its address while m_Live grows or Release
    // moves records.
    live.listener = std::make_unique<FelledListener>();
    live.listener->manager = this;
    live.listener->entry = e;
    clone->Destroyed.AddListener(Message<>::Listener::Bind(*live.listener));
    m_Live.push_back(std::move(live));
    entry.live = true;
    return clone;
}

void TreeManager::Release(size_t i) {
    const size_t e = m_Live[i].entry;
    if (MineableObject* clone = m_Trees[e].Get(); clone && !m_Entries[e].felled)
        GameObject().GetScene().GetEngine().Destroy(&clone->GameObject());
    m_Trees[e] = {};
    m_Entries[e].live = false;
    m_Live[i] = std::move(m_Live.back());
    m_Live.pop_back();
}

void TreeManager::FelledListener::operator()() const {
    manager->OnFelled(entry);
}

void TreeManager::OnFelled(size_t e) {
    // The clone goes by itself; its record is let go at the next refresh (not here: this
    // runs inside the clone's own message, from the listener the record owns).
    Entry& entry = m_Entries[e];
    // Set for good: Create, Refresh and CloneNearestTree pass over the entry from now on.
    entry.felled = true;
    if (Terrain* t = m_Terrain.Get())
        TreeCreator::On_TreeDestroyed(*t, m_InitialTrees[static_cast<size_t>(entry.tree)], entry.tree);
}

// Looks through all entries, not just the cells near the focus; on equal distances the lower index
// wins. With a clone distance, a clone made far from the focus goes at a later refresh unless it
// was damaged.
MineableObject* TreeManager::CloneNearestTree(const Vector3& from,
                                              const std::function<bool(std::string_view)>& wanted) {
    size_t best = m_Entries.size();
    float bestDistance = 0;
    for (size_t e = 0; e < m_Entries.size(); ++e) {
        const Entry& entry = m_Entries[e];
        if (entry.felled || !wanted(m_TreeCreators[entry.creator].m_Template)) continue;
        const float d = FlatDistanceSquared(entry.position, from);
        if (best == m_Entries.size() || d < bestDistance) {
            best = e;
            bestDistance = d;
        }
    }
    return best < m_Entries.size() ? Create(best) : nullptr;
}

void TreeManager::OnApplicationQuit() {
    if (Terrain* terrain = m_Terrain.Get()) terrain->Data().SetTreeInstances(m_InitialTrees, false);
}

}  // namespace cw
