/*
 * Keeps a building's piece list, collider owners and occupied sockets in step. AddPiece fills the
 * first two and subscribes the piece to its own death, NoteOccupier fills the third, and
 * OnPieceDeath, reached through that subscription, removes the piece from them.
 */
#include "game/building/BuildingHolder.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "game/building/BuildingPiece.h"
#include "game/building/Socket.h"
#include "game/core/EntityEventHandler.h"

namespace cw {

void BuildingHolder::AddPiece(BuildingPiece& piece) {
    // Returning early also prevents a second death listener for the same piece.
    if (std::find(m_Pieces.begin(), m_Pieces.end(), &piece) != m_Pieces.end()) return;
    m_Pieces.emplace_back(&piece);
    for (const Handle<Collider>& c : piece.Colliders())
        if (c) m_ColliderOwners[c.Get()] = &piece;
    if (EntityEventHandler* hub = piece.Hub())
        hub->Death.AddListener(Message<>::Listener::Bind<&BuildingPiece::On_BuildingDeath>(&piece));
}

bool BuildingHolder::HasCollider(const Collider* collider) const {
    auto it = m_ColliderOwners.find(collider);
    if (it == m_ColliderOwners.end()) return false;
    // The map may outlast a piece, so the owner must still exist and confirm the collider itself.
    BuildingPiece* owner = it->second.Get();
    return owner && owner->HasCollider(collider);
}

void BuildingHolder::OnPieceDeath(BuildingPiece& piece) {
    auto it = std::find(m_Pieces.begin(), m_Pieces.end(), &piece);
    if (it != m_Pieces.end()) m_Pieces.erase(it);
    for (const Handle<Collider>& c : piece.Colliders()) {
        auto owner = m_ColliderOwners.find(c.Get());
        if (owner != m_ColliderOwners.end() && owner->second.Get() == &piece) m_ColliderOwners.erase(owner);
    }
    auto held = m_HeldSockets.find(&piece);
    if (held == m_HeldSockets.end()) return;
    // The list is taken out and its entry erased before the sockets are called, so changes they
    // make to the map cannot disturb this loop.
    const std::vector<Handle<Socket>> sockets = std::move(held->second);
    m_HeldSockets.erase(held);
    for (const Handle<Socket>& socket : sockets)
        if (socket) socket->OnPieceDeath(piece);
}

void BuildingHolder::NoteOccupier(const BuildingPiece& piece, Socket& socket) {
    std::vector<Handle<Socket>>& sockets = m_HeldSockets[&piece];
    if (std::find(sockets.begin(), sockets.end(), &socket) == sockets.end()) sockets.emplace_back(&socket);
}

}  // namespace cw
