/*
 * Poses a single preview clone, judges and tints it, and turns it into a placed piece.
 * LookForSnaps chooses the pose, ManagePreview then checks and colours that pose, and PlacePiece
 * copies the template to wherever the preview last stood. These steps share m_LastValidSocket and
 * m_HasSocket, which the check and the placement read to learn what the piece is joined to.
 * Initialize has to run first, since posing depends on m_Transform, and SpawnPreview has to supply
 * the preview and the template.
 */
#include "game/building/BuildingHelpers.h"

#include <vector>

#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/building/BuildingHolder.h"
#include "game/building/BuildingPiece.h"
#include "game/building/PlacementSave.h"
#include "game/building/Socket.h"
#include "game/core/GameController.h"
#include "game/core/GameEvents.h"

namespace cw {

BuildingPiece* BuildingHelpers::CurrentPreviewPiece() const {
    return m_CurrentPreviewPiece.Get();
}

Socket* BuildingHelpers::LastValidSocket() const {
    return m_LastValidSocket.Get();
}

// The transform is kept as a raw pointer, so it must outlive this object. The pulse takes its
// colour and limits here, so set m_PulseMin and m_PulseMax beforehand.
void BuildingHelpers::Initialize(Transform& builderTransform, PlayerEventHandler*, AudioSource*) {
    m_Transform = &builderTransform;
    m_Pulse = AlphaPulse(m_PreviewColor, m_PulseMin, m_PulseMax);
}

// Overwrites the preview handles without destroying what they held, so ClearPreview has to come
// first when a preview is already up.
void BuildingHelpers::SpawnPreview(SceneObject& templateObject) {
    const Vector3 far{kFarAway, kFarAway, kFarAway};
    SceneObject* clone =
        Engine::Current().Instantiate(templateObject, far, templateObject.GetTransform().Rotation());
    if (!clone) return;
    // A template may be stored inactive, and its clone would then stay invisible.
    if (!clone->ActiveSelf()) clone->SetActive(true);
    m_CurrentPreview = clone;
    m_CurrentPreviewPiece = clone->GetComponent<BuildingPiece>();
    if (BuildingPiece* piece = m_CurrentPreviewPiece.Get()) piece->SetState(PieceState::Preview);
    // The template is remembered apart from the clone because the Preview state changes the
    // clone's materials, colliders and sockets; placement needs an untouched source.
    m_CurrentTemplate = templateObject.GetComponent<BuildingPiece>();
}

// The template handle survives, but PlacePiece does nothing until a new preview exists.
void BuildingHelpers::ClearPreview() {
    if (SceneObject* preview = m_CurrentPreview.Get()) Engine::Current().Destroy(preview);
    m_CurrentPreview.Reset();
    m_CurrentPreviewPiece.Reset();
}

// An object whose destruction has begun can still be reached through its handle, so that case is
// ruled out as well.
bool BuildingHelpers::PreviewExists() const {
    const SceneObject* preview = m_CurrentPreview.Get();
    return preview && !preview->IsDestroying();
}

Ray BuildingHelpers::ViewRay() const {
    // The world camera is the main camera of the game; finding it through the registry keeps
    // the per-frame search of every scene object out of the preview's frame.
    if (const Camera* camera = GameController::WorldCamera())
        return camera->ViewportPointToRay({0.5f, 0.5f, 0});
    // With no registered world camera the main camera serves, and with no camera at all the ray
    // runs from the builder along its forward direction. Before Initialize even that falls back to
    // the origin and world forward.
    if (const Camera* camera = Camera::Main()) return camera->ViewportPointToRay({0.5f, 0.5f, 0});
    return Ray(m_Transform ? m_Transform->Position() : Vector3{},
               m_Transform ? m_Transform->Forward() : Vector3::Forward());
}

// Picks the pose in order of preference: a socket of a nearby piece, then the point the view ray
// hits, then a spot in front of the builder.
void BuildingHelpers::LookForSnaps() {
    SceneObject* preview = m_CurrentPreview.Get();
    if (!preview || !m_Transform || !m_CurrentPreviewPiece) return;
    if (PlayerEventHandler* player = GameController::LocalPlayer()) {
        // This only hides or shows the preview; a hidden one is still posed below, so it is in the
        // right place when it reappears.
        const bool show = player->CanShowObjectPreview.Get();
        if (preview->ActiveSelf() != show) preview->SetActive(show);
    }
    Physics::OverlapSphereNonAlloc(m_Transform->Position(), static_cast<float>(m_BuildRange), m_Found,
                                   m_BuildingPieceMask, TriggerRule::Ignore);
    // Finding colliders does not guarantee a snap, so SnapPlacement ends with the same
    // ray-then-free fallback.
    if (m_Found.empty()) {
        if (!RayHitPlacement()) FreePlacement();
        return;
    }
    SnapPlacement(m_Found);
}

// Chooses the supporting socket closest in angle to the view ray, not the one closest in distance.
// A socket 1 unit aside at 4 units away is about 14 degrees off and beats a much nearer one at 20
// degrees.
void BuildingHelpers::SnapPlacement(const std::vector<Collider*>& found) {
    BuildingPiece& previewPiece = *m_CurrentPreviewPiece;
    const Ray ray = ViewRay();
    const Vector3 builder = m_Transform->Position();
    const float range2 = static_cast<float>(m_BuildRange) * static_cast<float>(m_BuildRange);
    Socket* best = nullptr;
    // Starting from the limit makes it exclusive: a socket at exactly 35 degrees is not below it
    // and never wins. On equal angles the first one found stays.
    float bestAngle = kMaxSnapAngle;
    const BuildingPiece* lastPiece = nullptr;
    for (Collider* c : found) {
        BuildingPiece* piece = c->GameObject().GetComponent<BuildingPiece>();
        // A piece's several colliders come one after another; its sockets need one look.
        if (!piece || piece == lastPiece || piece == &previewPiece) continue;
        lastPiece = piece;
        for (const Handle<Socket>& handle : piece->Sockets()) {
            Socket* socket = handle.Get();
            if (!socket || !socket->GameObject().ActiveInHierarchy() || !socket->SupportsPiece(previewPiece))
                continue;
            const Vector3 at = socket->GetTransform().Position();
            // The sphere query finds pieces by their colliders, so a socket of a found piece can
            // still be out of reach. With a range of 8, a socket 9 away gives 81 against 64 and is
            // skipped.
            if (!((at - builder).SqrMagnitude() < range2)) continue;
            const float angle = Vector3::Angle(ray.direction, at - ray.origin);
            if (angle < bestAngle) {
                bestAngle = angle;
                best = socket;
            }
        }
    }
    Socket::PieceOffset offset;
    BuildingPiece* chosen = m_CurrentTemplate.Get();
    // The socket must also hold an offset under the template's piece name; without one the preview
    // is posed as if no socket had been found.
    if (best && chosen && best->GetPieceOffsetByName(chosen->m_PieceName, offset)) {
        const Transform& st = best->GetTransform();
        Transform& pt = previewPiece.GetTransform();
        // The offset is expressed in the socket's space, so it turns with the socket. The player's
        // m_RotationOffset plays no part in a snapped pose.
        pt.SetPositionAndRotation(st.Position() + st.TransformVector(offset.m_PositionOffset),
                                  st.Rotation() * offset.RotationOffset());
        m_LastValidSocket = best;
        m_HasSocket = true;
        return;
    }
    if (!RayHitPlacement()) FreePlacement();
}

// The rightmost factor applies first: the player's turn about the piece's own axis, then the
// template's rotation, then the builder's facing. With the fallback axis (0, 0, 1) and an offset
// of 90, the innermost turn is Euler(0, 0, 90).
Quaternion BuildingHelpers::UnsnappedRotation() const {
    const BuildingPiece* chosen = m_CurrentTemplate.Get();
    const Quaternion templateRotation =
        chosen ? chosen->GetTransform().LocalRotation() : Quaternion::Identity();
    const Vector3 axis = m_CurrentPreviewPiece ? m_CurrentPreviewPiece->m_RotationAxis : Vector3{0, 0, 1};
    return m_Transform->Rotation() * templateRotation * Quaternion::Euler(axis * m_RotationOffset);
}

// Returns false without touching the preview when nothing lies within the build range, which
// leaves the pose to FreePlacement.
bool BuildingHelpers::RayHitPlacement() {
    const Ray ray = ViewRay();
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, static_cast<float>(m_BuildRange),
                          m_FreePlacementMask, TriggerRule::Ignore))
        return false;
    m_CurrentPreviewPiece->GetTransform().SetPositionAndRotation(hit.point, UnsnappedRotation());
    m_LastValidSocket.Reset();
    return true;
}

// Holds the preview at the full build range ahead. A piece with no lift follows the builder's
// facing and settles on the ground; one with lift follows the camera, so looking up or down moves
// it vertically within limits.
void BuildingHelpers::FreePlacement() {
    BuildingPiece& piece = *m_CurrentPreviewPiece;
    const float lift = piece.m_OutOfGroundHeight;
    const Transform* reference = m_Transform;
    if (lift != 0)
        if (Camera* camera = GameController::WorldCamera()) reference = &camera->GetTransform();
    Vector3 target = reference->Position() + reference->Forward() * static_cast<float>(m_BuildRange);
    Transform& pt = piece.GetTransform();
    if (lift == 0) {
        RaycastHit hit;
        // The probe starts 0.25 above where the preview stands before this move and runs 1 unit
        // down, so it finds ground down to 0.75 below that position. Without a hit, the height of
        // the aimed point stays.
        if (Physics::Raycast(pt.Position() + Vector3{0, 0.25f, 0}, Vector3::Down(), hit, 1.0f,
                             m_FreePlacementMask, TriggerRule::Ignore))
            target.y = hit.point.y;
    } else {
        const float builderHeight = m_Transform->Position().y;
        // With the builder at height 10 and a lift of 3, the piece stays between 7 and 13 when it
        // may go under the terrain, and between 0 and 13 otherwise.
        const float low = piece.m_AllowUnderTerrainMovement ? builderHeight - lift : 0.0f;
        target.y = Mathf::Clamp(target.y, low, builderHeight + lift);
    }
    pt.SetPositionAndRotation(target, UnsnappedRotation());
    m_LastValidSocket.Reset();
    m_HasSocket = false;
}

// The order matters: the check sets red or green and keeps the alpha, the pulse then replaces the
// alpha, and only the last step writes the result to the materials.
void BuildingHelpers::ManagePreview() {
    if (!m_CurrentPreviewPiece) return;
    CheckPlacement();
    if (m_UsePulseEffect) Pulse();
    ColorPreview();
}

// Runs the check at once, so PlacementAllowed and BlockReason already describe the new pose when
// this returns. A null socket means the preview stands unsnapped.
void BuildingHelpers::MovePreview(const Vector3& position, const Quaternion& rotation, Socket* socket) {
    BuildingPiece* piece = m_CurrentPreviewPiece.Get();
    if (!piece) return;
    piece->GetTransform().SetPositionAndRotation(position, rotation);
    m_LastValidSocket = socket;
    m_HasSocket = socket != nullptr;
    ManagePreview();
}

// Applies up to three tests and keeps the reason of the first that fails: terrain inside the
// piece's terrain box, a foreign collider inside its bounds, and a missing socket for a piece that
// requires one.
void BuildingHelpers::CheckPlacement() {
    BuildingPiece& piece = *m_CurrentPreviewPiece;
    m_BlockReason.clear();
    bool blocked = piece.IsBlockedByTerrain();
    if (blocked) m_BlockReason = "the terrain is in the way";
    if (!blocked) {
        const PieceBox box = piece.Bounds();
        const Socket* socket = m_LastValidSocket.Get();
        BuildingPiece* socketPiece = socket ? const_cast<Socket*>(socket)->Piece() : nullptr;
        const BuildingHolder* socketBuilding = socketPiece ? socketPiece->Building() : nullptr;
        for (Collider* c : Physics::OverlapBox(box.m_Center, box.Extents(), piece.GetTransform().Rotation(),
                                               m_FreePlacementMask, TriggerRule::Ignore)) {
            // Terrain contact was already judged by IsBlockedByTerrain, so touching the ground
            // here does not count as an obstacle.
            if (piece.HasCollider(c) || dynamic_cast<TerrainCollider*>(c)) continue;
            const BuildingPiece* other = c->GameObject().GetComponent<BuildingPiece>();
            // Overlap is tolerated only for a snapped preview, and only with pieces of the
            // building that owns the socket, because joined pieces naturally touch. Any other
            // object, or a piece of another building, blocks.
            if (!other || !m_HasSocket || other->Building() != socketBuilding) {
                blocked = true;
                m_BlockReason = "'" + c->GameObject().Name() + "' is in the way";
                break;
            }
        }
    }
    if (!blocked && !m_HasSocket && piece.m_RequiresSockets) {
        blocked = true;
        m_BlockReason = "it needs a socket to snap to";
    }
    m_PlacementAllowed = !blocked;
    const float alpha = m_PreviewColor.a;
    // The alpha is carried over so that a colour set from outside keeps its transparency when
    // pulsing is off.
    m_PreviewColor = blocked ? Color(1, 0, 0, alpha) : Color(0, 1, 0, alpha);
}

// Sets only the alpha. A snapped preview is shown fully opaque when m_PulseWhenSnapped is off.
void BuildingHelpers::Pulse() {
    if (m_HasSocket && !m_PulseWhenSnapped) {
        m_PreviewColor.a = 1;
        return;
    }
    m_Pulse.StartPulse(m_PulseEffectDuration);
    m_PreviewColor.a = m_Pulse.UpdatePulse();
}

void BuildingHelpers::ColorPreview() {
    for (const Handle<MeshRenderer>& r : m_CurrentPreviewPiece->Renderers())
        if (MeshRenderer* renderer = r.Get())
            for (const std::shared_ptr<Material>& material : renderer->Materials())
                if (material) material->SetColor(m_PreviewColor);
}

// Does the work shared by both PlacePiece overloads. Effects, saving and the Placed event stay
// with the caller, so restoring saved pieces does not trigger them.
BuildingPiece* BuildingHelpers::Place(SceneObject& templateObject, const Vector3& position,
                                      const Quaternion& rotation) {
    SceneObject* clone = Engine::Current().Instantiate(templateObject, position, rotation);
    if (!clone) return nullptr;
    if (!clone->ActiveSelf()) clone->SetActive(true);
    BuildingPiece* piece = clone->GetComponent<BuildingPiece>();
    if (!piece) return nullptr;
    SceneObject* parent = buildingsParent.Get();
    Socket* socket = m_LastValidSocket.Get();
    BuildingPiece* socketPiece = socket ? socket->Piece() : nullptr;
    BuildingHolder* socketBuilding = socketPiece ? socketPiece->Building() : nullptr;
    // A socket whose piece belongs to a building decides both the support and the building;
    // otherwise the holder on the buildings parent is used and the support is searched for below.
    if (socketBuilding) {
        if (parent) clone->GetTransform().SetParent(&parent->GetTransform(), true);
        // The support has to be known before the Placed state is set, because SetState reads it to
        // subscribe to the support's death.
        piece->SetAttachedOn(socketPiece);
        piece->SetState(PieceState::Placed);
        Socket::OccupyNeighbours(m_FreePlacementMask, *piece);
        piece->SetBuilding(socketBuilding);
        socketBuilding->AddPiece(*piece);
    } else {
        if (parent) clone->GetTransform().SetParent(&parent->GetTransform(), true);
        BuildingHolder* holder = parent ? parent->GetComponent<BuildingHolder>() : nullptr;
        piece->SetBuilding(holder);
        if (holder) holder->AddPiece(*piece);
        Collider* support = nullptr;
        // Support that is not a building piece, such as plain ground, leaves the piece unattached,
        // so it has no supporting piece whose death could bring it down.
        if (piece->HasSupport(support))
            if (BuildingPiece* below = support->GameObject().GetComponent<BuildingPiece>())
                piece->SetAttachedOn(below);
        piece->SetState(PieceState::Placed);
    }
    return piece;
}

void BuildingHelpers::PlacePiece() {
    if (!PreviewExists() || !m_CurrentTemplate) return;
    const Transform& pt = m_CurrentPreview->GetTransform();
    BuildingPiece* piece = Place(m_CurrentTemplate->GameObject(), pt.Position(), pt.Rotation());
    // The next piece starts without the turn given to this one.
    m_RotationOffset = 0;
    // An effect name that has no registered template is skipped, and the placement still counts.
    if (piece && !piece->m_PlacementFX.empty() && Engine::Current().HasTemplate(piece->m_PlacementFX))
        Engine::Current().Instantiate(piece->m_PlacementFX, piece->GetTransform().Position(),
                                      piece->GetTransform().Rotation());
    // Cleared only now, since Place reads the socket to find the support and the building.
    m_LastValidSocket.Reset();
    m_HasSocket = false;
    Save();
    if (piece)
        if (GameEvents* events = GameEvents::Current()) events->Placed.Send(piece->Name());
}

// Sends no Placed event either. Resetting the turn and the socket keeps one restored piece from
// influencing the next.
BuildingPiece* BuildingHelpers::PlacePiece(SceneObject& templateObject, const Vector3& position,
                                           const Quaternion& rotation) {
    BuildingPiece* piece = Place(templateObject, position, rotation);
    m_RotationOffset = 0;
    m_LastValidSocket.Reset();
    m_HasSocket = false;
    return piece;
}

// The configured save takes precedence over the current one; with neither, the request is dropped
// silently.
void BuildingHelpers::Save() {
    PlacementSave* save = SceneSave.Get();
    if (!save) save = PlacementSave::Current();
    if (save) save->SaveObjectPlacing();
}

}  // namespace cw
