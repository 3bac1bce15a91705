#pragma once
// The terrain's trees made mineable. Every terrain tree whose prototype has a creator gets a
// mineable clone at its place; felling a clone hides that tree in the terrain; when the
// application quits the terrain's tree list is put back as it was, so a felled tree never
// stays missing from the terrain's own data. The scene registry hands the manager out as
// GameController::TerrainHelpers.
//
// With a clone distance, clones exist only near the player (or the configured focus): they
// are made as he comes within the distance and let go once he is well beyond it, so a
// terrain of thousands of trees starts and runs like one without. A tree he has damaged
// keeps its clone, and a felled tree never gets one again.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/terrain/TreeInstance.h"
#include "game/gathering/TreeCreator.h"

namespace cw {

class MineableObject;
class SceneObject;
class Terrain;
class Transform;

class TreeManager : public Component {
public:
    /// The first creator for `prototypeIndex`, or null.
    const TreeCreator* GetTreeCreator(int32_t prototypeIndex) const;
    /// The clones in tree order, one entry per tree that has a creator; an entry reads as
    /// empty while that tree has no clone (felled, far away, or its creator has no template).
    const std::vector<Handle<MineableObject>>& Trees() const { return m_Trees; }
    /// The terrain's tree list as it was at set-up.
    const std::vector<TreeInstance>& InitialTrees() const { return m_InitialTrees; }
    /// The terrain tree behind entry `entry` of Trees().
    int32_t TreeIndexOf(size_t entry) const { return m_Entries[entry].tree; }
    /// True once the tree of entry `entry` has been felled.
    bool IsFelled(size_t entry) const { return m_Entries[entry].felled; }
    /// Clones that exist now.
    int CloneCount() const { return static_cast<int>(m_Live.size()); }

    /// The clone of the nearest standing tree (across the ground) whose template name
    /// `wanted` accepts, made now if it has none; null when there is none.
    MineableObject* CloneNearestTree(const Vector3& from,
                                     const std::function<bool(std::string_view)>& wanted);
    /// Makes and lets go of clones for the focus's place now (Update does it when needed).
    void UpdateClones();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

    // Configured.
    std::vector<TreeCreator> m_TreeCreators;
    /// Metres across the ground; 0: every tree gets its clone at set-up.
    float m_CloneDistance = 0;
    /// Whose nearness counts; empty: the local player.
    Handle<SceneObject> m_Focus;

private:
    /// What a clone's Destroyed listener keeps. Owned by the manager, so a listener never
    /// outlives it.
    struct FelledListener : Lifetime {
        TreeManager* manager = nullptr;
        size_t entry = 0;
        void operator()() const;
    };
    struct Entry {
        int32_t tree = 0;
        size_t creator = 0;  // in m_TreeCreators
        Vector3 position;    // where the terrain draws it, in the world
        bool felled = false;
        bool live = false;
    };
    struct Live {
        size_t entry = 0;
        float startHealth = 0;
        std::unique_ptr<FelledListener> listener;
    };

    void SetUp();
    void BuildGrid();
    Transform* Focus();
    void Refresh(const Vector3& at);
    MineableObject* Create(size_t entry);
    void Release(size_t live);
    void OnFelled(size_t entry);
    float CellSize() const;

    Handle<Terrain> m_Terrain;
    std::vector<Handle<MineableObject>> m_Trees;
    std::vector<TreeInstance> m_InitialTrees;
    std::vector<Entry> m_Entries;
    std::vector<Live> m_Live;
    // Entries by ground cell (x + z * columns), cells of CellSize() from the grid origin.
    std::vector<std::vector<uint32_t>> m_Grid;
    float m_GridX = 0, m_GridZ = 0;
    int m_Columns = 0, m_Rows = 0;
    int64_t m_LastCell = 0;
    bool m_HasCell = false;
    int m_FocusRetry = 0;
};

}  // namespace cw
