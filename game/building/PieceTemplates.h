#pragma once
// The piece templates the player can build or set down, as prototypes: inactive clones kept
// under this object, one per template, made on first request. The builder, the building
// menu, the placement commands and the scene save find a piece's prototype here by its
// template name (a placeable item's world object names its template) or by its kind name.

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace cw {

class BuildingPiece;
class SceneObject;

class PieceTemplates : public Component {
public:
    static constexpr std::string_view kPrototypesName = "Prototypes";

    /// The engine's provided registry, or null.
    static PieceTemplates* Current();

    /// The prototype of the template named `name` (made now if needed), or else of a piece
    /// kind named `name` among those made; null when neither exists or the template has no piece.
    BuildingPiece* Find(std::string_view name);
    /// Makes the prototypes of these templates now (the building menu lists them).
    void Prepare(const std::vector<std::string>& templateNames);
    /// Every prototype made so far, in the order they were made.
    std::vector<BuildingPiece*> All() const;

    void Awake() override;

private:
    SceneObject& Prototypes();
    std::vector<Handle<BuildingPiece>> m_Prototypes;
    std::vector<std::string> m_TemplateNames;  // parallel to m_Prototypes
    std::vector<std::string> m_NotPieces;      // templates without a piece, tried once
    Handle<SceneObject> m_PrototypesParent;
};

}  // namespace cw
