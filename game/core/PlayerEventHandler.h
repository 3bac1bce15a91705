#pragma once
// The local player's hub (one per scene). Each primitive names the component that drives
// it; the others only listen or try.

#include <deque>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Activity.h"
#include "game/core/Attempt.h"
#include "game/core/EntityEventHandler.h"
#include "game/core/GameTypes.h"
#include "game/core/RaycastData.h"
#include "game/core/Value.h"

namespace cw {

class PlayerEventHandler : public EntityEventHandler {
public:
    /// Creates every primitive with its initial value.
    PlayerEventHandler();
    /// Provides itself as the engine's local player (the first one that wakes).
    void Awake() override;

    /// Where the player last slept (set by the sleep handler, read at respawn).
    Value<Vector3> LastSleepPosition;
    Value<float> Stamina;
    Value<float> Thirst;
    Value<float> Hunger;
    /// Armour total, set when the equipment changes.
    Value<int> Defense;
    /// Movement stick or keys, set every frame by the input handler.
    Value<Vector2> MovementInput;
    Value<Vector2> LookInput;
    /// World look direction.
    Value<Vector3> LookDirection;
    /// While true the view does not turn.
    Value<bool> ViewLocked;
    /// Multiplier on movement speed (lowered while aiming).
    Value<float> MovementSpeedFactor;
    /// Ladders whose trigger volume the player is inside, in order of entry (their objects;
    /// the transform is the object's).
    std::deque<Handle<SceneObject>> NearLadders;
    /// What the view ray hits now (empty: nothing).
    Value<RaycastDataPtr> RaycastData;
    /// Interact with what the view ray hits.
    Attempt<> InteractOnce;
    /// The interact control is held.
    Value<bool> InteractContinuously;
    /// The view ray hits something nearer than the "too close" distance.
    Value<bool> IsCloseToAnObject;
    /// Request to equip an item (empty: nothing); the bool asks for an instant change.
    Attempt<SavableItemPtr, bool> ChangeEquippedItem;
    /// The item now in the player's hands.
    Value<SavableItemPtr> EquippedItem;
    /// Take the equipped item out of the hotbar and empty the hands.
    Attempt<> DestroyEquippedItem;
    /// Request to sleep in a bag.
    Attempt<Handle<SleepingBag>> StartSleeping;
    Activity Sleep;
    Activity Walk;
    Attempt<> AttackOnce;
    Attempt<> AttackContinuously;
    /// A building preview may be shown.
    Value<bool> CanShowObjectPreview;
    /// Place the previewed building piece.
    Attempt<> PlaceObject;
    /// Scroll input of this frame.
    Value<float> ScrollValue;
    /// The piece chosen on the building wheel.
    Value<Handle<BuildingPiece>> SelectedBuildable;
    /// The building wheel is open.
    Activity SelectBuildable;
    /// Rotate the preview; the argument is the rotation sign.
    Attempt<float> RotateObject;
    Activity Run;
    Activity Crouch;
    Activity Jump;
    Activity Aim;
};

}  // namespace cw
