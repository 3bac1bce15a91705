#pragma once
// The placement engine of the player's builder: one preview clone of the chosen piece, moved
// every frame (snapped to a socket of a nearby piece, dropped where the view ray hits, or
// held in front of the player), checked, coloured and pulsed; placement clones the template
// under the buildings parent, attaches it to what carries it and has the placements saved.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Layers.h"
#include "game/building/AlphaPulse.h"

namespace cw {

class AudioSource;
class BuildingPiece;
class Collider;
class PlacementSave;
class PlayerEventHandler;
class SceneObject;
class Socket;
class Transform;

class BuildingHelpers {
public:
    /// Angles from the view ray at or above this (degrees) never snap.
    static constexpr float kMaxSnapAngle = 35.0f;
    /// Where a fresh preview waits until its first frame positions it.
    static constexpr float kFarAway = 10000.0f;

    // Configured.
    uint32_t m_BuildingPieceMask = Layers::kAll;
    uint32_t m_FreePlacementMask = Layers::kAll;
    int m_BuildRange = 8;
    bool m_UsePulseEffect = true;
    bool m_PulseWhenSnapped = true;
    float m_PulseEffectDuration = 2.0f;
    float m_PulseMin = 0.4f;
    float m_PulseMax = 0.9f;
    /// Parent of all placed pieces; carries the BuildingHolder.
    Handle<SceneObject> buildingsParent;
    /// Asked to save after each placement (empty: the engine's provided one).
    Handle<PlacementSave> SceneSave;

    BuildingPiece* CurrentPreviewPiece() const;
    bool HasSocket() const { return m_HasSocket; }
    void SetHasSocket(bool hasSocket) { m_HasSocket = hasSocket; }
    bool PlacementAllowed() const { return m_PlacementAllowed; }
    const Color& PreviewColor() const { return m_PreviewColor; }
    void SetPreviewColor(const Color& color) { m_PreviewColor = color; }
    float RotationOffset() const { return m_RotationOffset; }
    void SetRotationOffset(float degrees) { m_RotationOffset = degrees; }
    Socket* LastValidSocket() const;

    void Initialize(Transform& builderTransform, PlayerEventHandler* player = nullptr,
                    AudioSource* audio = nullptr);
    void SpawnPreview(SceneObject& templateObject);
    void ClearPreview();
    bool PreviewExists() const;
    void LookForSnaps();
    void ManagePreview();
    /// Places a copy of the previewed piece where the preview stands.
    void PlacePiece();
    /// Puts the preview at a pose, snapped to `socket` when given, and checks it (for commands
    /// and tests that place without a view).
    void MovePreview(const Vector3& position, const Quaternion& rotation, Socket* socket);
    /// Why the last check blocked the placement (empty when it is allowed).
    const std::string& BlockReason() const { return m_BlockReason; }
    /// Recreates a saved piece (no effect, no save).
    BuildingPiece* PlacePiece(SceneObject& templateObject, const Vector3& position,
                              const Quaternion& rotation);

private:
    Ray ViewRay() const;
    void SnapPlacement(const std::vector<Collider*>& found);
    bool RayHitPlacement();
    void FreePlacement();
    Quaternion UnsnappedRotation() const;
    void CheckPlacement();
    void Pulse();
    void ColorPreview();
    BuildingPiece* Place(SceneObject& templateObject, const Vector3& position, const Quaternion& rotation);
    void Save();

    Handle<BuildingPiece> m_CurrentPreviewPiece;
    Handle<SceneObject> m_CurrentPreview;
    Handle<BuildingPiece> m_CurrentTemplate;
    Handle<Socket> m_LastValidSocket;
    bool m_HasSocket = false;
    bool m_PlacementAllowed = true;
    Color m_PreviewColor{0, 1, 0, 1};
    float m_RotationOffset = 0;
    Transform* m_Transform = nullptr;
    AlphaPulse m_Pulse;
    std::string m_BlockReason;
    std::vector<Collider*> m_Found;  // reused by the per-frame queries
};

}  // namespace cw
