#pragma once
// A snap point on a placed piece: it accepts named kinds of piece, each at its own offset,
// and keeps which building spaces around it are taken and by whom.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/building/BuildingSpace.h"

namespace cw {

class BuildingPiece;

class Socket : public Component {
public:
    struct PieceOffset {
        /// Only the kind name of the piece is used.
        std::string m_PieceName;
        Vector3 m_PositionOffset{1, 1, 1};
        Vector3 m_RotationOffset;  // Euler angles, degrees

        const std::string& Piece() const { return m_PieceName; }
        const Vector3& RotationOffsetEuler() const { return m_RotationOffset; }
        Quaternion RotationOffset() const { return Quaternion::Euler(m_RotationOffset); }
    };

    struct SpaceOccupier {
        SpaceOccupier(BuildingSpace space, BuildingPiece* piece);
        BuildingSpace OccupiedSpace;
        Handle<BuildingPiece> Occupier;
    };

    // Configured.
    std::vector<PieceOffset> m_PieceOffsets;
    float m_Radius = 1.0f;

    const std::vector<PieceOffset>& PieceOffsets() const { return m_PieceOffsets; }
    void SetPieceOffsets(std::vector<PieceOffset> offsets) { m_PieceOffsets = std::move(offsets); }
    float Radius() const { return m_Radius; }
    void SetRadius(float radius) { m_Radius = radius; }
    BuildingPiece* Piece();
    const std::vector<BuildingSpace>& OccupiedSpaces() const { return m_OccupiedSpaces; }
    const std::vector<SpaceOccupier>& Occupiers() const { return m_Occupiers; }

    /// Accepts the piece's kind and its needed space is free here.
    bool SupportsPiece(BuildingPiece& piece) const;
    /// The first entry for `name`; false (and a fresh entry) when there is none.
    bool GetPieceOffsetByName(std::string_view name, PieceOffset& offset) const;
    /// Nothing but the owner (or its building) and terrain inside the socket's sphere.
    bool HasSpace(uint32_t mask, BuildingPiece& placedPiece);
    void OccupySpaces(const std::vector<BuildingSpace>& spaces, BuildingPiece& piece);
    /// Takes the placed piece's spaces in every socket its box reaches that accepts it and is blocked.
    static void OccupyNeighbours(uint32_t mask, BuildingPiece& placedPiece);
    /// Frees the spaces `piece` held here.
    void OnPieceDeath(const BuildingPiece& piece);

    void Awake() override;

private:
    Handle<BuildingPiece> m_Piece;
    std::vector<BuildingSpace> m_OccupiedSpaces;
    std::vector<SpaceOccupier> m_Occupiers;
};

}  // namespace cw
