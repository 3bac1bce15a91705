#pragma once
// Makes the terrain trees of one prototype mineable: a clone of its template at each tree's
// place, and, when the clone is felled, the terrain's record of that tree shrunk to nothing
// so the terrain stops drawing it.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/terrain/TreeInstance.h"

namespace cw {

class MineableObject;
class Terrain;

struct TreeCreator {
    /// Logged (after the prefix and text) with the prototype index appended.
    static constexpr std::string_view kNoTemplateError =
        "[TreeCreator] - This tree creator has no tree template assigned! | Prototype Index: ";
    static constexpr std::string_view kTreesParentName = "Trees";

    int32_t m_PrototypeIndex = 0;
    std::string m_Template;  // a template with a MineableObject; empty: none
    Vector3 m_PositionOffset;
    Vector3 m_RotationOffset;  // Euler angles, degrees

    int32_t PrototypeIndex() const { return m_PrototypeIndex; }

    /// The clone for tree `index` (below the terrain's "Trees" object, made when missing),
    /// at the record's place in terrain size plus the offset; null without a template.
    /// The caller ties the clone's Destroyed to On_TreeDestroyed.
    MineableObject* CreateTree(Terrain& terrain, const TreeInstance& tree, int32_t index) const;
    /// Hides tree `index`: its record with both scales 0 replaces the terrain's record.
    static void On_TreeDestroyed(Terrain& terrain, TreeInstance tree, int32_t index);
};

}  // namespace cw
