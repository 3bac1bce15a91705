/*
 * Collects a piece's renderers, colliders and sockets, switches them between the preview and
 * placed states, and answers the box queries that decide where it can stand. SetUp runs from Awake
 * or from the first method that needs the lists, whichever comes first, so callers need not wait
 * for Awake. A placed piece listens for the death of the piece carrying it, and the collapse that
 * follows is worked off through a queue shared by the pieces of one engine.
 */
#include "game/building/BuildingPiece.h"

#include <algorithm>
#include <deque>
#include <limits>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/building/BuildingHolder.h"
#include "game/building/PlacementSave.h"
#include "game/building/Socket.h"
#include "game/core/EntityEventHandler.h"

namespace cw {

namespace {

template <class T>
bool Listed(const std::vector<Handle<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [item](const Handle<T>& h) { return h.Get() == item; });
}

// Active by its own flags up to `root` (set-up may run while the clone is still being built,
// when nothing reads as active in the hierarchy yet).
bool ActiveBelow(const SceneObject& object, const SceneObject& root) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        if (!t->GameObject().ActiveSelf()) return false;
        if (&t->GameObject() == &root) return true;
    }
    return true;
}

}  // namespace

void BuildingPiece::Awake() {
    SetUp();
}

// Runs once, so children added or activated later are not picked up.
void BuildingPiece::SetUp() {
    if (m_Initialized) return;
    SceneObject& root = GameObject();
    if (!m_MainMesh) m_MainMesh = root.GetComponentInChildren<MeshFilter>(true);
    m_Renderers.clear();
    m_InitialMaterials.clear();
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>(true)) {
        if (!ActiveBelow(r->GameObject(), root) || Listed(m_IgnoredRenderers, r)) continue;
        m_Renderers.emplace_back(r);
        // The original materials have to be recorded before any preview material is applied,
        // because returning to the placed look depends on them. SetState calls SetUp first for
        // that reason.
        m_InitialMaterials[r] = r->SharedMaterials();
    }
    m_Colliders.clear();
    for (Collider* c : root.GetComponentsInChildren<Collider>(true))
        if (ActiveBelow(c->GameObject(), root) && !Listed(m_IgnoredColliders, c)) m_Colliders.emplace_back(c);
    // Visits each pair once: three colliders give (0,1), (0,2) and (1,2). The parts of one piece
    // then do not push against each other.
    for (size_t i = 0; i < m_Colliders.size(); ++i)
        for (size_t j = i + 1; j < m_Colliders.size(); ++j)
            Physics::IgnoreCollision(*m_Colliders[i], *m_Colliders[j]);
    m_Sockets.clear();
    // Sockets are taken even when inactive, because SetState switches their objects off and on.
    for (Socket* s : root.GetComponentsInChildren<Socket>(true)) m_Sockets.emplace_back(s);
    m_Initialized = true;
}

const std::vector<Handle<MeshRenderer>>& BuildingPiece::Renderers() {
    SetUp();
    return m_Renderers;
}

MeshFilter* BuildingPiece::MainMesh() {
    SetUp();
    return m_MainMesh.Get();
}

const std::vector<Handle<Socket>>& BuildingPiece::Sockets() {
    SetUp();
    return m_Sockets;
}

Vector3 BuildingPiece::WorldCenter(const PieceBox& box) const {
    const Transform& t = GetTransform();
    return t.Position() + t.TransformVector(box.m_Center);
}

// Only the centre is converted to world space; the size stays as configured. A query with this box
// therefore has to pass the piece's rotation, as CheckPlacement does.
PieceBox BuildingPiece::Bounds() const {
    return PieceBox{WorldCenter(m_Bounds), m_Bounds.m_Size};
}

BuildingHolder* BuildingPiece::Building() const {
    return m_Building.Get();
}

void BuildingPiece::SetBuilding(BuildingHolder* building) {
    m_Building = building;
}

EntityEventHandler* BuildingPiece::Hub() const {
    return GameObject().GetComponent<EntityEventHandler>();
}

// Preview switches colliders and sockets off, which also keeps SnapPlacement from using the
// preview's own sockets. Any other state restores the original materials and switches them on
// again.
void BuildingPiece::SetState(PieceState state) {
    SetUp();
    if (state == PieceState::Preview) {
        // Without a preview material the piece keeps its normal look.
        if (m_PreviewMat) SetMaterials(m_PreviewMat);
        for (const Handle<Collider>& c : m_Colliders) {
            if (!c) {
                Log::Error(kNullColliderError, GameObject().Name());
                continue;
            }
            c->SetEnabled(false);
        }
        for (const Handle<Socket>& s : m_Sockets)
            if (s) s->GameObject().SetActive(false);
    } else {
        SetMaterials(m_InitialMaterials);
        for (const Handle<Collider>& c : m_Colliders) {
            if (!c) {
                Log::Error(kNullColliderError, GameObject().Name());
                continue;
            }
            c->SetEnabled(true);
        }
        for (const Handle<Socket>& s : m_Sockets)
            if (s) s->GameObject().SetActive(true);
        BuildingPiece* support = AttachedOn();
        EntityEventHandler* hub = support ? support->Hub() : nullptr;
        // The comparison with m_ListeningTo keeps a repeated Placed state from subscribing twice
        // to the same hub. The support must already be attached, or nothing is listened to.
        if (m_CheckStability && hub && m_ListeningTo.Get() != hub) {
            hub->Death.AddListener(Message<>::Listener::Bind<&BuildingPiece::On_SocketDeath>(this));
            m_ListeningTo = hub;
        }
    }
    m_State = state;
}

bool BuildingPiece::HasCollider(const Collider* collider) {
    SetUp();
    // Null is rejected first, since an emptied handle in the list would otherwise compare equal to
    // it.
    return collider && Listed(m_Colliders, collider);
}

// Reports the first foreign solid collider in the stability box; which one comes first is up to
// the physics query. On failure the output is null.
bool BuildingPiece::HasSupport(Collider*& support) {
    support = nullptr;
    const Quaternion rotation = GetTransform().Rotation();
    for (Collider* c : Physics::OverlapBox(WorldCenter(m_StabilityBox), m_StabilityBox.Extents(), rotation,
                                           m_StabilityCheckMask, TriggerRule::Ignore)) {
        if (c->IsTrigger() || HasCollider(c)) continue;
        support = c;
        return true;
    }
    return false;
}

// Terrain is recognised by its collider type across all layers, so its layer does not matter.
// Pieces with m_EnableTP off are never blocked here.
bool BuildingPiece::IsBlockedByTerrain() const {
    if (!m_EnableTP) return false;
    for (Collider* c : Physics::OverlapBox(WorldCenter(m_TPBox), m_TPBox.Extents(), GetTransform().Rotation(),
                                           Layers::kAll, TriggerRule::Ignore))
        if (dynamic_cast<TerrainCollider*>(c)) return true;
    return false;
}

void BuildingPiece::SetMaterials(const std::shared_ptr<Material>& material) {
    for (const Handle<MeshRenderer>& r : m_Renderers) {
        if (!r) continue;
        // Every slot receives the same material, so a mesh with three slots gets three references
        // to it. A renderer without any still gets one slot.
        const size_t slots = std::max<size_t>(1, r->SharedMaterials().size());
        r->SetSharedMaterials(std::vector<std::shared_ptr<Material>>(slots, material));
    }
}

// A renderer with no recorded entry keeps its present materials.
void BuildingPiece::SetMaterials(
    const std::map<const MeshRenderer*, std::vector<std::shared_ptr<Material>>>& materials) {
    for (const Handle<MeshRenderer>& r : m_Renderers) {
        if (!r) continue;
        auto it = materials.find(r.Get());
        if (it != materials.end()) r->SetSharedMaterials(it->second);
    }
}

const std::vector<Handle<Collider>>& BuildingPiece::Colliders() {
    SetUp();
    return m_Colliders;
}

namespace {

// The pieces whose support died while a collapse is being worked off (per engine).
struct CollapseState {
    std::deque<Handle<BuildingPiece>> pending;
    bool running = false;
};

// Negative infinity outweighs any finite health, so the amount need not be looked up. A piece
// already being destroyed is left alone.
void Kill(BuildingPiece& piece) {
    if (piece.IsDestroying()) return;
    if (EntityEventHandler* hub = piece.Hub())
        hub->ChangeHealth.Try(HealthEventData(-std::numeric_limits<float>::infinity()));
}

}  // namespace

// Turns a chain of falling pieces into a loop instead of nested calls. If A carries B and B
// carries C, A's death queues B and starts the loop; while B is being killed, C's call sees
// running set, only queues itself and returns. The loop then takes C, so the call stack stays
// shallow however tall the structure is.
void BuildingPiece::On_SocketDeath() {
    Engine* engine = Engine::CurrentOrNull();
    // Without an engine there is no shared queue, so the piece is killed directly.
    if (!engine) return Kill(*this);
    CollapseState& state = engine->GetServices().State<CollapseState>();
    state.pending.emplace_back(this);
    if (state.running) return;
    state.running = true;
    while (!state.pending.empty()) {
        BuildingPiece* next = state.pending.front().Get();
        state.pending.pop_front();
        // A piece destroyed while it waited resolves to null and is skipped.
        if (next) Kill(*next);
    }
    state.running = false;
}

// A piece that belongs to no building has no records to clear.
void BuildingPiece::On_BuildingDeath() {
    if (BuildingHolder* building = Building()) building->OnPieceDeath(*this);
}

void BuildingPiece::OnDestroy() {
    // The subscription refers to this piece by plain pointer, so it must be removed before the
    // piece goes, as the support may live on.
    if (EntityEventHandler* hub = m_ListeningTo.Get())
        hub->Death.RemoveListener(Message<>::Listener::Bind<&BuildingPiece::On_SocketDeath>(this));
    m_ListeningTo.Reset();
    // Removal asks for a save just as placement does.
    if (PlacementSave* save = PlacementSave::Current()) save->SaveObjectPlacing();
}

}  // namespace cw
