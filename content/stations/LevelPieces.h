#pragma once
// The pieces the scene save keeps in the level: objects under the "Buildings" root that
// carry a `LevelPiece` with their kind name, made from the templates of those names. This is
// the level's own small placement until the building system places pieces; a destroyed
// piece rewrites the placement as placed pieces do.

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/persistence/ScenePieces.h"

namespace cw {

class Engine;
class SceneObject;

/// The name of the root every placed piece is a child of.
inline constexpr const char* kBuildingsName = "Buildings";

class LevelPiece : public Component {
public:
    /// The kind name the scene save stores ("Campfire", "Furnace", "Anvil", ...).
    std::string m_PieceName;

    void OnDestroy() override;
};

class LevelPieces : public ScenePieces {
public:
    /// Pieces of `kinds` (each the name of its template) under `buildings`.
    LevelPieces(Engine& engine, SceneObject& buildings, std::vector<std::string> kinds);

    bool KindOf(const SceneObject& child, std::string& kind) const override;
    bool HasTemplate(std::string_view kind) const override;
    SceneObject* Place(std::string_view kind, const Vector3& position, const Quaternion& rotation) override;

private:
    Engine& m_Engine;
    Handle<SceneObject> m_Buildings;
    std::vector<std::string> m_Kinds;
};

}  // namespace cw
