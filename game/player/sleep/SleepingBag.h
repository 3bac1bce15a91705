#pragma once
// A bag the player sleeps in: used at night it skips to the morning and becomes the place
// the player respawns at. By day (or while already asleep) it does nothing.
//
// It is a piece of the building system's templates like any other interactable: add it to
// the placed object that has the bag's collider (the view ray finds the interactable on the
// object it hits).

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/core/InteractableObject.h"

namespace cw {

class SleepingBag : public InteractableObject {
public:
    // Configured (bag-local).
    Vector3 m_SpawnPosOffset{0, 0.3f, 0};
    Vector3 m_SleepPosOffset{0, 0, 0};
    /// Euler angles of the lying player, relative to the bag.
    Vector3 m_SleepRotOffset{0, 0, 0};

    /// The world point the player respawns at after sleeping here.
    Vector3 SpawnPosOffset() const;
    /// Where the player lies.
    Vector3 SleepPosition() const;
    Quaternion SleepRotation() const;

    void OnInteract(PlayerEventHandler& player) override;
};

}  // namespace cw
