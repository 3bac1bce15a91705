/*
 * Turns one terrain tree record into a mineable clone in the world, and blanks that record in the
 * terrain once the tree is felled.
 */
#include "game/gathering/TreeCreator.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/terrain/Terrain.h"
#include "game/gathering/MineableObject.h"

namespace cw {

MineableObject* TreeCreator::CreateTree(Terrain& terrain, const TreeInstance& tree, int32_t) const {
    if (m_Template.empty()) {
        Log::Error(std::string(kNoTemplateError) + std::to_string(m_PrototypeIndex));
        return nullptr;
    }
    SceneObject& terrainObject = terrain.GameObject();
    SceneObject* parent = terrainObject.FindDescendant(kTreesParentName);
    // Made by the first call that finds none; later calls for this terrain find it and share it.
    if (!parent) {
        parent = &terrainObject.GetScene().CreateObject(std::string(kTreesParentName));
        parent->GetTransform().SetPosition(terrainObject.GetTransform().Position());
        parent->GetTransform().SetParent(&terrainObject.GetTransform(), true);
    }
    // A record position of 0.25 on a terrain 1000 wide standing at x 500 gives 750, before the
    // offset.
    const Vector3 size = terrain.Data().Size();
    // Where the terrain draws the tree: its record scaled by the terrain's size, from the
    // terrain's own world position (a terrain away from the origin draws its trees there too).
    const Vector3 position =
        terrainObject.GetTransform().Position() +
        Vector3{tree.position.x * size.x, tree.position.y * size.y, tree.position.z * size.z} +
        m_PositionOffset;
    Engine& engine = terrainObject.GetScene().GetEngine();
    SceneObject* clone = engine.Instantiate(m_Template, position, Quaternion::Euler(m_RotationOffset),
                                            &parent->GetTransform());
    if (!clone) return nullptr;
    // Null when the clone's top object carries no MineableObject.
    return clone->GetComponent<MineableObject>();
}

// The record comes by value, so shrinking it leaves the caller's copy whole. It is replaced rather
// than removed, so other trees keep their indexes.
void TreeCreator::On_TreeDestroyed(Terrain& terrain, TreeInstance tree, int32_t index) {
    tree.widthScale = 0;
    tree.heightScale = 0;
    terrain.Data().SetTreeInstance(index, tree);
}

}  // namespace cw
