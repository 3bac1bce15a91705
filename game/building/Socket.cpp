/*
 * Keeps a sphere trigger on a building piece and answers which pieces may attach there, at what
 * offset, and whether the sphere is clear. Claims sit in two lists, m_OccupiedSpaces and
 * m_Occupiers, which grow and shrink together here, so one index means the same claim in both.
 * OccupyNeighbours finds the sockets round a placed piece and claims spaces through OccupySpaces,
 * which also notes the claim with the owner's building; OnPieceDeath releases them.
 */
#include "game/building/Socket.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/SceneObject.h"
#include "game/building/BuildingHolder.h"
#include "game/building/BuildingPiece.h"

namespace cw {

Socket::SpaceOccupier::SpaceOccupier(BuildingSpace space, BuildingPiece* piece)
    : OccupiedSpace(space), Occupier(piece) {}

void Socket::Awake() {
    SphereCollider* sphere = GameObject().GetComponent<SphereCollider>();
    if (!sphere) sphere = &GameObject().AddComponent<SphereCollider>();
    // As a trigger the sphere is skipped by HasSpace, which ignores triggers, yet still found by
    // OccupyNeighbours, which includes them.
    sphere->SetTrigger(true);
    sphere->SetRadius(m_Radius);
    Piece();
}

BuildingPiece* Socket::Piece() {
    if (!m_Piece) m_Piece = GameObject().GetComponentInParent<BuildingPiece>();
    return m_Piece.Get();
}

bool Socket::SupportsPiece(BuildingPiece& piece) const {
    // An entry with an empty name never matches, so a blank entry cannot accept an unnamed piece.
    const bool accepted = std::any_of(
        m_PieceOffsets.begin(), m_PieceOffsets.end(),
        [&](const PieceOffset& o) { return !o.m_PieceName.empty() && o.m_PieceName == piece.m_PieceName; });
    return accepted && std::find(m_OccupiedSpaces.begin(), m_OccupiedSpaces.end(), piece.m_NeededSpace) ==
                           m_OccupiedSpaces.end();
}

bool Socket::GetPieceOffsetByName(std::string_view name, PieceOffset& offset) const {
    for (const PieceOffset& o : m_PieceOffsets)
        if (!o.m_PieceName.empty() && o.m_PieceName == name) {
            offset = o;
            return true;
        }
    offset = PieceOffset{};
    return false;
}

bool Socket::HasSpace(uint32_t mask, BuildingPiece& placedPiece) {
    BuildingPiece* owner = Piece();
    BuildingHolder* building = owner ? owner->Building() : nullptr;
    for (Collider* c :
         Physics::OverlapSphere(GetTransform().Position(), m_Radius, mask, TriggerRule::Ignore)) {
        bool own = false;
        // When the socket belongs to the placed piece, just that piece's colliders are excused;
        // otherwise those of the owner's whole building are. An owner without a building excuses
        // none, so anything but terrain blocks.
        if (owner == &placedPiece)
            own = owner->HasCollider(c);
        else if (building)
            own = building->HasCollider(c);
        if (!own && !dynamic_cast<TerrainCollider*>(c)) return false;
    }
    return true;
}

void Socket::OccupySpaces(const std::vector<BuildingSpace>& spaces, BuildingPiece& piece) {
    bool took = false;
    for (BuildingSpace space : spaces) {
        // The first claimant keeps a space: if A is taken and a piece asks for A and B, it gets B
        // alone.
        if (std::find(m_OccupiedSpaces.begin(), m_OccupiedSpaces.end(), space) != m_OccupiedSpaces.end())
            continue;
        m_OccupiedSpaces.push_back(space);
        m_Occupiers.emplace_back(space, &piece);
        took = true;
    }
    // The holder remembers where the piece holds spaces, so its death frees them without
    // walking every socket of the building.
    if (took)
        if (BuildingPiece* owner = Piece())
            if (BuildingHolder* building = owner->Building()) building->NoteOccupier(piece, *this);
}

void Socket::OccupyNeighbours(uint32_t mask, BuildingPiece& placedPiece) {
    const PieceBox box = placedPiece.Bounds();
    for (Collider* c : Physics::OverlapBox(box.m_Center, box.Extents(), placedPiece.GetTransform().Rotation(),
                                           mask, TriggerRule::Include)) {
        Socket* socket = c->GameObject().GetComponent<Socket>();
        if (!socket) continue;
        // SupportsPiece goes first, which spares the sphere query for sockets that would refuse
        // the piece anyway.
        if (socket->SupportsPiece(placedPiece) && !socket->HasSpace(mask, placedPiece))
            socket->OccupySpaces(placedPiece.m_SpacesToOccupy, placedPiece);
    }
}

void Socket::OnPieceDeath(const BuildingPiece& piece) {
    // Walks backwards so that an erase shifts just the entries already visited: with matches at 1
    // and 2, removing 2 leaves 1 in place.
    for (size_t i = m_Occupiers.size(); i-- > 0;) {
        if (m_Occupiers[i].Occupier.Get() != &piece) continue;
        m_Occupiers.erase(m_Occupiers.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < m_OccupiedSpaces.size())
            m_OccupiedSpaces.erase(m_OccupiedSpaces.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace cw
