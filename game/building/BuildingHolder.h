#pragma once
// The parent of all placed pieces of a building: it keeps their list, answers whether a
// collider belongs to any of them, and frees the socket spaces of a piece that dies.

#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace cw {

class BuildingPiece;
class Collider;
class Socket;

class BuildingHolder : public Component {
public:
    const std::vector<Handle<BuildingPiece>>& Pieces() const { return m_Pieces; }

    /// Tracks the piece (once) and listens to its death. The piece must carry a hub.
    void AddPiece(BuildingPiece& piece);
    /// Any tracked piece owns the collider.
    bool HasCollider(const Collider* collider) const;
    /// Forgets the piece and frees the spaces it held in the sockets of the others.
    void OnPieceDeath(BuildingPiece& piece);
    /// Records that `piece` holds spaces at `socket` (sockets call this when they are taken).
    void NoteOccupier(const BuildingPiece& piece, Socket& socket);

private:
    std::vector<Handle<BuildingPiece>> m_Pieces;
    // Which sockets each piece holds spaces in; only these need freeing at its death.
    std::unordered_map<const BuildingPiece*, std::vector<Handle<Socket>>> m_HeldSockets;
    // Owner of each tracked collider, so that ownership is one look-up however big the building.
    std::unordered_map<const Collider*, Handle<BuildingPiece>> m_ColliderOwners;
};

}  // namespace cw
