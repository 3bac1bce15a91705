#pragma once
// How the scene save sees the building: a saved child of "Buildings" is a piece by its kind
// name, and a stored piece comes back through the placement engine (under the holder,
// attached to what carries it). `SceneSavePlacement` hands the pieces' save requests to the
// scene save.

#include <string>
#include <string_view>

#include "engine/scene/Handle.h"
#include "game/building/BuildingHelpers.h"
#include "game/building/PlacementSave.h"
#include "game/persistence/ScenePieces.h"

namespace cw {

class SceneObject;
class SceneSave;

class BuildingScenePieces : public ScenePieces {
public:
    explicit BuildingScenePieces(SceneObject& buildings);

    bool KindOf(const SceneObject& child, std::string& kind) const override;
    bool HasTemplate(std::string_view kind) const override;
    SceneObject* Place(std::string_view kind, const Vector3& position, const Quaternion& rotation) override;

private:
    BuildingHelpers m_Helpers;
};

class SceneSavePlacement : public PlacementSave {
public:
    Handle<SceneSave> m_SceneSave;

    void SaveObjectPlacing() override;
    void Awake() override;
};

}  // namespace cw
