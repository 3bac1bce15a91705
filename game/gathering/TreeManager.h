#pragma once
// The terrain's trees made mineable. At set-up every terrain tree whose prototype has a
// creator gets a mineable clone at its place; felling a clone hides that tree in the
// terrain; when the application quits the terrain's tree list is put back as it was, so a
// felled tree never stays missing from the terrain's own data. The scene registry hands
// the manager out as GameController::TerrainHelpers.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/terrain/TreeInstance.h"
#include "game/gathering/TreeCreator.h"

namespace cw {

class MineableObject;
class Terrain;

class TreeManager : public Component {
public:
    /// The first creator for `prototypeIndex`, or null.
    const TreeCreator* GetTreeCreator(int32_t prototypeIndex) const;
    /// The clones in tree order, one per tree that had a creator (empty for a creator without
    /// a template); an entry reads as empty once its clone is destroyed.
    const std::vector<Handle<MineableObject>>& Trees() const { return m_Trees; }
    /// The terrain's tree list as it was at set-up.
    const std::vector<TreeInstance>& InitialTrees() const { return m_InitialTrees; }

    void Awake() override;
    void OnApplicationQuit() override;

    // Configured.
    std::vector<TreeCreator> m_TreeCreators;

private:
    /// What a clone's Destroyed listener keeps: the terrain, its own copy of the record, the
    /// index. Owned by the manager, so a listener never outlives it.
    struct FelledListener : Lifetime {
        Handle<Terrain> terrain;
        TreeInstance tree;
        int32_t index = 0;
        void operator()() const;
    };

    void SetUp();

    Handle<Terrain> m_Terrain;
    std::vector<Handle<MineableObject>> m_Trees;
    std::vector<TreeInstance> m_InitialTrees;
    std::vector<std::unique_ptr<FelledListener>> m_Listeners;
};

}  // namespace cw
