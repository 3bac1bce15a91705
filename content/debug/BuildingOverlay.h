#pragma once
// The building debug overlay (F6): for the placed pieces near the view, a panel with each
// piece, what it stands on, and its sockets with the pieces they accept and the spaces taken
// in them; in the world, a marker on every socket (green while free, orange once a space in
// it is taken) and a line from each piece to the piece that supports it.

#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace cw {

class BuildingPiece;
class SceneObject;

class BuildingOverlay : public Component {
public:
    /// How far from the view pieces are shown, in metres.
    static constexpr float kRange = 10;
    /// Pieces listed in the panel (the nearest first); markers cover every piece in range.
    static constexpr size_t kListed = 8;

    /// Shows the overlay from the start (screenshots, tests).
    void SetVisible(bool visible);
    bool Visible() const { return m_Visible; }

    void Update() override;

    /// The placed pieces within `range` of `from`, the nearest first.
    static std::vector<BuildingPiece*> PiecesNear(const Vector3& from, float range);
    /// The panel's lines for `piece`.
    static std::vector<std::string> Lines(BuildingPiece& piece);
    /// Markers and lines now shown in the world: sockets, support links.
    size_t SocketMarkers() const { return m_SocketsShown; }
    size_t SupportLinks() const { return m_LinksShown; }

private:
    void ShowMarkers(const std::vector<BuildingPiece*>& pieces);
    SceneObject& Marker(std::vector<Handle<SceneObject>>& pool, size_t index, bool link);

    bool m_Visible = false;
    std::vector<Handle<SceneObject>> m_Sockets;
    std::vector<Handle<SceneObject>> m_Links;
    size_t m_SocketsShown = 0;
    size_t m_LinksShown = 0;
};

}  // namespace cw
