/*
 * Turns placed building pieces into kind names for the save, and stored names back into scene
 * objects. KindOf gives the name a piece is saved under; Place looks that name up among the
 * current PieceTemplates and hands the prototype to the BuildingHelpers set up in the constructor.
 * SceneSavePlacement works the other way, passing save requests on to SceneSave.
 */
#include "content/building/BuildingScenePieces.h"

#include "content/building/PieceBuilders.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/building/BuildingPiece.h"
#include "game/building/PieceTemplates.h"
#include "game/persistence/SceneSave.h"

namespace cw {

BuildingScenePieces::BuildingScenePieces(SceneObject& buildings) {
    m_Helpers.m_BuildingPieceMask = BuildingPieceMask();
    m_Helpers.m_FreePlacementMask = FreePlacementMask();
    m_Helpers.buildingsParent = &buildings;
}

bool BuildingScenePieces::KindOf(const SceneObject& child, std::string& kind) const {
    const BuildingPiece* piece = child.GetComponent<BuildingPiece>();
    // A piece that is not yet placed, or is being destroyed, has no kind; the caller's string then
    // stays as it was.
    if (!piece || piece->IsDestroying() || piece->State() != PieceState::Placed) return false;
    kind = piece->Name();
    return true;
}

bool BuildingScenePieces::HasTemplate(std::string_view kind) const {
    PieceTemplates* templates = PieceTemplates::Current();
    return templates && templates->Find(kind);
}

SceneObject* BuildingScenePieces::Place(std::string_view kind, const Vector3& position,
                                        const Quaternion& rotation) {
    PieceTemplates* templates = PieceTemplates::Current();
    BuildingPiece* prototype = templates ? templates->Find(kind) : nullptr;
    if (!prototype) return nullptr;
    BuildingPiece* piece = m_Helpers.PlacePiece(prototype->GameObject(), position, rotation);
    return piece ? &piece->GameObject() : nullptr;
}

void SceneSavePlacement::Awake() {
    Engine::Current().GetServices().Provide<PlacementSave>(*this);
}

void SceneSavePlacement::SaveObjectPlacing() {
    if (SceneSave* save = m_SceneSave.Get()) save->SaveObjectPlacing();
}

}  // namespace cw
