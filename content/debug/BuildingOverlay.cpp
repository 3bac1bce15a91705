/*
 * Draws placed building pieces near the camera as boxes in the world and as text in a debug
 * window. Each frame Update handles the key, gathers and sorts the pieces, hands them to
 * ShowMarkers, then prints Lines for the first few. The boxes come from two pools that grow on
 * demand and are reused from one frame to the next, so each pass sets a box's pose again and
 * switches off those left over.
 */
#include "content/debug/BuildingOverlay.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/building/PieceBuilders.h"
#include "content/building/PieceCatalogue.h"
#include "engine/core/NumberText.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Scene.h"
#include "engine/ui/DebugOverlay.h"
#include "game/building/BuildingPiece.h"
#include "game/building/Socket.h"
#include "game/core/GameController.h"

namespace cw {
namespace {

std::string Position(const Vector3& p) {
    // Rounds to one decimal through tenths: 1.26 becomes 12.6, then 13, then 1.3.
    auto one = [](float v) { return FormatFloat(std::round(v * 10) / 10); };
    return one(p.x) + " " + one(p.y) + " " + one(p.z);
}

std::shared_ptr<Material> OverlayMaterial(const char* name, const Color& colour) {
    auto material = MakeMaterial(name, colour);
    material->SetRenderMode(Material::RenderMode::Transparent);
    return material;
}

const std::shared_ptr<Material>& FreeMaterial() {
    // Built on the first call and then shared by all markers that use it, so a change to it shows
    // on all of them.
    static const auto material = OverlayMaterial("Overlay Free Socket", Color{0.3f, 1.0f, 0.4f, 0.8f});
    return material;
}

const std::shared_ptr<Material>& TakenMaterial() {
    static const auto material = OverlayMaterial("Overlay Taken Socket", Color{1.0f, 0.55f, 0.1f, 0.85f});
    return material;
}

const std::shared_ptr<Material>& LinkMaterial() {
    static const auto material = OverlayMaterial("Overlay Support", Color{0.2f, 0.7f, 1.0f, 0.9f});
    return material;
}

Vector3 ViewPoint() {
    if (const Camera* camera = GameController::WorldCamera()) return camera->GetTransform().Position();
    if (const Camera* camera = Camera::Main()) return camera->GetTransform().Position();
    return {};
}

}  // namespace

void BuildingOverlay::SetVisible(bool visible) {
    m_Visible = visible;
    // Update returns early while hidden, so the boxes must be cleared here; an empty list leaves
    // both pools unused, which switches off all their boxes and zeroes the counts.
    if (!visible) ShowMarkers({});
}

std::vector<BuildingPiece*> BuildingOverlay::PiecesNear(const Vector3& from, float range) {
    // The physics index finds them: a big base costs only what is in range.
    std::vector<BuildingPiece*> pieces;
    for (Collider* collider : Physics::OverlapSphere(from, range, BuildingPieceMask(), TriggerRule::Ignore)) {
        BuildingPiece* piece =
            collider ? collider->GameObject().GetComponentInParent<BuildingPiece>() : nullptr;
        // A piece with several colliders is found once for each, so it is added only if not yet in
        // the list.
        if (piece && piece->State() == PieceState::Placed &&
            std::find(pieces.begin(), pieces.end(), piece) == pieces.end())
            pieces.push_back(piece);
    }
    std::sort(pieces.begin(), pieces.end(), [&from](const BuildingPiece* a, const BuildingPiece* b) {
        // Squared distances give the same order without a square root: 3 m and 4 m compare as 9
        // and 16.
        return (a->GetTransform().Position() - from).SqrMagnitude() <
               (b->GetTransform().Position() - from).SqrMagnitude();
    });
    return pieces;
}

std::vector<std::string> BuildingOverlay::Lines(BuildingPiece& piece) {
    std::vector<std::string> lines;
    const BuildingPiece* support = piece.AttachedOn();
    lines.push_back(piece.Name() + " at " + Position(piece.GetTransform().Position()) + ", on " +
                    (support ? support->Name() : std::string("the ground")));
    int index = 0;
    for (const Handle<Socket>& handle : piece.Sockets()) {
        const Socket* socket = handle.Get();
        if (!socket) continue;
        // The number rises only after the check above, so a socket that is gone leaves no gap:
        // with the second of three gone, the others read 1 and 2.
        std::string line = "  socket " + std::to_string(++index) + ": accepts ";
        std::string accepted;
        for (const Socket::PieceOffset& offset : socket->PieceOffsets())
            accepted += (accepted.empty() ? "" : ", ") + offset.Piece();
        line += (accepted.empty() ? "nothing" : accepted) + "; taken:";
        for (const BuildingSpace space : socket->OccupiedSpaces()) line += " " + BuildingSpaceName(space);
        if (socket->OccupiedSpaces().empty()) line += " none";
        lines.push_back(line);
    }
    return lines;
}

SceneObject& BuildingOverlay::Marker(std::vector<Handle<SceneObject>>& pool, size_t index, bool link) {
    while (pool.size() <= index) {
        // One box of side 1 serves both kinds of marker, so the local scale set in ShowMarkers
        // gives its size directly.
        static const auto mesh = Primitives::Box({1, 1, 1});
        SceneObject& o =
            GameObject().GetScene().CreateObject(link ? "Support Link" : "Socket Marker", &GetTransform());
        o.AddComponent<MeshFilter>(mesh);
        o.AddComponent<MeshRenderer>(link ? LinkMaterial() : FreeMaterial());
        pool.emplace_back(&o);
    }
    return *pool[index].Get();
}

void BuildingOverlay::ShowMarkers(const std::vector<BuildingPiece*>& pieces) {
    // Each counter is the next pool index to use, and at the end the number of boxes in use.
    size_t sockets = 0, links = 0;
    for (BuildingPiece* piece : pieces) {
        for (const Handle<Socket>& handle : piece->Sockets()) {
            const Socket* socket = handle.Get();
            if (!socket) continue;
            SceneObject& marker = Marker(m_Sockets, sockets++, false);
            marker.GetTransform().SetPosition(socket->GetTransform().Position());
            marker.GetTransform().SetRotation(Quaternion::Identity());
            marker.GetTransform().SetLocalScale({0.2f, 0.2f, 0.2f});
            // Set on every pass, because a reused box may have stood for another socket, or this
            // one may have changed since.
            marker.GetComponent<MeshRenderer>()->SetSharedMaterial(
                socket->OccupiedSpaces().empty() ? FreeMaterial() : TakenMaterial());
            marker.SetActive(true);
        }
        const BuildingPiece* support = piece->AttachedOn();
        if (!support) continue;
        const Vector3 from = piece->Bounds().m_Center, to = support->Bounds().m_Center;
        const Vector3 d = to - from;
        const float length = d.Magnitude();
        // Centres that nearly coincide give no direction, and the division by length below needs
        // one above zero.
        if (length <= 1e-3f) continue;
        SceneObject& link = Marker(m_Links, links++, true);
        Transform& t = link.GetTransform();
        t.SetPosition((from + to) * 0.5f);
        // The up vector must not run along the link. For d = (0, 3, 0), 3 exceeds 0.99 * 3 = 2.97,
        // so Forward replaces Up.
        t.SetRotation(Quaternion::LookRotation(
            d / length, std::fabs(d.y) > 0.99f * length ? Vector3::Forward() : Vector3::Up()));
        // The long side is z, which LookRotation points along d; centred on the midpoint, a 4 m
        // link reaches 2 m each way.
        t.SetLocalScale({0.06f, 0.06f, length});
        link.SetActive(true);
    }
    // Boxes past the counter are left from an earlier pass: after 5 sockets and now 3, indices 3
    // and 4 go off.
    for (size_t i = sockets; i < m_Sockets.size(); ++i)
        if (SceneObject* o = m_Sockets[i].Get()) o->SetActive(false);
    for (size_t i = links; i < m_Links.size(); ++i)
        if (SceneObject* o = m_Links[i].Get()) o->SetActive(false);
    m_SocketsShown = sockets;
    m_LinksShown = links;
}

void BuildingOverlay::Update() {
    // Comes before the visibility check, so the press that opens the overlay also fills it in the
    // same frame.
    if (Input::GetKeyDown(KeyCode::F6)) SetVisible(!m_Visible);
    if (!m_Visible) return;
    const std::vector<BuildingPiece*> pieces = PiecesNear(ViewPoint(), kRange);
    ShowMarkers(pieces);
    // The markers are already placed by now, so they show even when the debug window cannot.
    if (!DebugOverlay::IsActive()) return;
    if (DebugOverlay::BeginWindow("Building (F6)")) {
        // The 10 is plain text and must be changed together with kRange.
        if (pieces.empty()) DebugOverlay::Label("No placed pieces within 10 m.");
        for (size_t i = 0; i < pieces.size() && i < kListed; ++i)
            for (const std::string& line : Lines(*pieces[i])) DebugOverlay::Label(line.c_str());
    }
    // Called whatever BeginWindow returned; a false result skips only the contents.
    DebugOverlay::EndWindow();
}

}  // namespace cw
