#pragma once
// Everything the player builds or sets down: foundations, walls, doors, campfires ... A piece
// is either a preview (see-through, no colliders, sockets hidden) or placed. A placed piece
// remembers the piece it stands on (`AttachedOn`) and dies with it unless it ignores
// stability; its boxes answer the placement, terrain and support checks.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Layers.h"
#include "game/building/BuildingSpace.h"
#include "game/building/PieceBox.h"
#include "game/building/PieceState.h"
#include "game/core/SoundPlayer.h"
#include "game/items/RequiredItem.h"

namespace cw {

class BuildingHolder;
class Collider;
class EntityEventHandler;
class Material;
class MeshFilter;
class MeshRenderer;
class Socket;

class BuildingPiece : public Component {
public:
    static constexpr std::string_view kNullColliderError = "A collider was found null in the collider list!";

    // Configured.
    std::string m_PieceName;
    std::vector<RequiredItem> m_RequiredItems;
    Vector3 m_RotationAxis{0, 0, 1};
    bool m_ShowBounds = false;
    PieceBox m_Bounds;
    Handle<MeshFilter> m_MainMesh;
    std::vector<Handle<MeshRenderer>> m_IgnoredRenderers;
    std::vector<Handle<Collider>> m_IgnoredColliders;
    BuildingSpace m_NeededSpace = BuildingSpace::None;
    std::vector<BuildingSpace> m_SpacesToOccupy;
    bool m_RequiresSockets = false;
    float m_OutOfGroundHeight = 0;
    bool m_AllowUnderTerrainMovement = false;
    bool m_CheckStability = true;
    uint32_t m_StabilityCheckMask = Layers::kAll;
    bool m_ShowStabilityBox = false;
    PieceBox m_StabilityBox;
    bool m_EnableTP = false;
    bool m_ShowTP = false;
    PieceBox m_TPBox;
    SoundPlayer m_BuildAudio;
    /// Template cloned at the piece when it is placed from the preview (empty: none).
    std::string m_PlacementFX;
    std::shared_ptr<Material> m_PreviewMat;

    const std::string& Name() const { return m_PieceName; }
    const std::vector<RequiredItem>& RequiredItems() const { return m_RequiredItems; }
    const Vector3& RotationAxis() const { return m_RotationAxis; }
    BuildingSpace NeededSpace() const { return m_NeededSpace; }
    const std::vector<BuildingSpace>& SpacesToOccupy() const { return m_SpacesToOccupy; }
    float OutOfGroundHeight() const { return m_OutOfGroundHeight; }
    bool AllowUnderTerrainMovement() const { return m_AllowUnderTerrainMovement; }
    bool RequiresSockets() const { return m_RequiresSockets; }
    bool CheckStability() const { return m_CheckStability; }
    SoundPlayer& BuildAudio() { return m_BuildAudio; }
    const std::string& PlacementFX() const { return m_PlacementFX; }
    const std::vector<Handle<MeshRenderer>>& Renderers();
    MeshFilter* MainMesh();
    const std::vector<Handle<Socket>>& Sockets();
    /// The piece's own colliders (found at set-up).
    const std::vector<Handle<Collider>>& Colliders();
    PieceState State() const { return m_State; }
    /// World placement box: the local centre through the piece's transform, the size as authored.
    PieceBox Bounds() const;

    BuildingHolder* Building() const;
    void SetBuilding(BuildingHolder* building);
    BuildingPiece* AttachedOn() const { return m_AttachedOn.Get(); }
    void SetAttachedOn(BuildingPiece* piece) { m_AttachedOn = piece; }

    void SetState(PieceState state);
    /// True when `collider` is one of the piece's own colliders.
    bool HasCollider(const Collider* collider);
    /// The first solid collider in the stability box that is not the piece's own.
    bool HasSupport(Collider*& support);
    /// The terrain probe (when enabled) touches a terrain.
    bool IsBlockedByTerrain() const;
    void SetMaterials(const std::shared_ptr<Material>& material);
    void SetMaterials(const std::map<const MeshRenderer*, std::vector<std::shared_ptr<Material>>>& materials);
    /// The hub on the piece's root (every placed piece carries one), or null.
    EntityEventHandler* Hub() const;

    void Awake() override;
    void OnDestroy() override;

    /// Listener on the supporting piece's Death: this piece dies too. Within one collapse the
    /// pieces die one after another rather than nested, so a tall tower needs no deep stack.
    void On_SocketDeath();
    /// Listener on the own hub's Death, added by the holder: the holder forgets the piece.
    void On_BuildingDeath();

private:
    void SetUp();
    /// A box of this piece's local space in the world: centre, rotation.
    Vector3 WorldCenter(const PieceBox& box) const;

    std::map<const MeshRenderer*, std::vector<std::shared_ptr<Material>>> m_InitialMaterials;
    std::vector<Handle<Socket>> m_Sockets;
    PieceState m_State = PieceState::Placed;
    std::vector<Handle<Collider>> m_Colliders;
    std::vector<Handle<MeshRenderer>> m_Renderers;
    bool m_Initialized = false;
    Handle<BuildingHolder> m_Building;
    Handle<BuildingPiece> m_AttachedOn;
    Handle<EntityEventHandler> m_ListeningTo;  // the supporting hub whose Death we listen to
};

}  // namespace cw
