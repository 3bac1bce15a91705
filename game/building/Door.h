#pragma once
// A door leaf that swings between its closed and open local rotations when the player uses
// it. Its collider is off while it moves; a second use within the threshold is ignored.

#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"
#include "game/core/InteractableObject.h"
#include "game/core/SoundPlayer.h"

namespace cw {

class Collider;
class Transform;

class Door : public InteractableObject {
public:
    /// Within this angle (degrees) of its target the door has arrived.
    static constexpr float kArrivedAngle = 0.5f;

    // Configured.
    Handle<SceneObject> m_Model;
    Handle<Collider> m_Collider;
    Vector3 m_ClosedRotation;
    Vector3 m_OpenRotation;
    float m_AnimationSpeed = 1.0f;
    float m_InteractionThreeshold = 1.0f;
    SoundPlayer m_DoorOpen;
    SoundPlayer m_DoorClose;

    bool Open() const { return m_Open; }

    void OnInteract(PlayerEventHandler& player) override;

private:
    Routine C_Animate(bool open);

    bool m_Open = false;
    float m_NextTimeCanInteract = 0;
};

}  // namespace cw
