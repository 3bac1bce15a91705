/*
 * Gives the player hub its starting state and, on waking, offers the hub to the engine's services.
 */
#include "game/core/PlayerEventHandler.h"

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace cw {

// Value has no default constructor, so each Value member needs a starting value here; the attempts
// and activities start themselves.
PlayerEventHandler::PlayerEventHandler()
    : LastSleepPosition(Vector3::Zero()),
      Stamina(100.0f),
      Thirst(100.0f),
      Hunger(100.0f),
      Defense(0),
      MovementInput(Vector2::Zero()),
      LookInput(Vector2::Zero()),
      LookDirection(Vector3::Zero()),
      ViewLocked(false),
      MovementSpeedFactor(1.0f),
      RaycastData(nullptr),
      InteractContinuously(false),
      IsCloseToAnObject(false),
      EquippedItem(nullptr),
      CanShowObjectPreview(false),
      ScrollValue(0.0f),
      SelectedBuildable(Handle<BuildingPiece>()) {}

void PlayerEventHandler::Awake() {
    GameObject().GetScene().GetEngine().GetServices().ProvideFirst(*this);
}

}  // namespace cw
