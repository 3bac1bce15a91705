#include "game/gathering/TreeManager.h"

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/terrain/Terrain.h"
#include "game/gathering/MineableObject.h"

namespace cw {

const TreeCreator* TreeManager::GetTreeCreator(int32_t prototypeIndex) const {
    for (const TreeCreator& creator : m_TreeCreators)
        if (creator.PrototypeIndex() == prototypeIndex) return &creator;
    return nullptr;
}

void TreeManager::Awake() {
    GameObject().GetScene().GetEngine().GetServices().ProvideFirst(*this);
    SetUp();
}

void TreeManager::SetUp() {
    Terrain* terrain = GameObject().GetComponent<Terrain>();
    if (!terrain) return;
    m_Terrain = Handle<Terrain>(terrain);
    m_InitialTrees = terrain->Data().TreeInstances();
    const std::vector<TreeInstance> trees = terrain->Data().TreeInstances();
    for (size_t i = 0; i < trees.size(); ++i) {
        const TreeCreator* creator = GetTreeCreator(trees[i].prototypeIndex);
        if (!creator) continue;
        const auto index = static_cast<int32_t>(i);
        MineableObject* clone = creator->CreateTree(*terrain, trees[i], index);
        m_Trees.emplace_back(clone);
        if (!clone) continue;
        auto listener = std::make_unique<FelledListener>();
        listener->terrain = m_Terrain;
        listener->tree = trees[i];
        listener->index = index;
        clone->Destroyed.AddListener(Message<>::Listener::Bind(*listener));
        m_Listeners.push_back(std::move(listener));
    }
}

void TreeManager::FelledListener::operator()() const {
    if (Terrain* t = terrain.Get()) TreeCreator::On_TreeDestroyed(*t, tree, index);
}

void TreeManager::OnApplicationQuit() {
    if (Terrain* terrain = m_Terrain.Get()) terrain->Data().SetTreeInstances(m_InitialTrees, false);
}

}  // namespace cw
