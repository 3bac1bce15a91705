/*
 * Lets the scene save recognise and recreate placed pieces: a child counts as one through its
 * `LevelPiece`, and a listed kind is placed by instantiating the template of the same name under
 * the buildings root.
 */
#include "content/stations/LevelPieces.h"

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/building/PlacementSave.h"

namespace cw {

void LevelPiece::OnDestroy() {
    // With no current save there is nothing to rewrite, so the piece just goes.
    if (PlacementSave* save = PlacementSave::Current()) save->SaveObjectPlacing();
}

LevelPieces::LevelPieces(Engine& engine, SceneObject& buildings, std::vector<std::string> kinds)
    : m_Engine(engine), m_Buildings(&buildings), m_Kinds(std::move(kinds)) {}

bool LevelPieces::KindOf(const SceneObject& child, std::string& kind) const {
    const LevelPiece* piece = child.GetComponent<LevelPiece>();
    if (!piece) return false;
    kind = piece->m_PieceName;
    return true;
}

bool LevelPieces::HasTemplate(std::string_view kind) const {
    // Only templates that make pieces: an item's pickup template is no piece.
    for (const auto& known : m_Kinds)
        if (known == kind) return m_Engine.HasTemplate(kind);
    return false;
}

SceneObject* LevelPieces::Place(std::string_view kind, const Vector3& position, const Quaternion& rotation) {
    // The root is looked up at each call, so after its destruction placing returns null.
    SceneObject* buildings = m_Buildings.Get();
    if (!buildings || !HasTemplate(kind)) return nullptr;
    return m_Engine.Instantiate(kind, position, rotation, &buildings->GetTransform());
}

}  // namespace cw
