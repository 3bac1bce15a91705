#pragma once
// Forward declarations of the game types the hubs and the registry carry, with the form in
// which they are referred to. Components are referred to by handle (a destroyed one reads
// as empty); item instances and view-ray records are shared heap objects compared by
// identity; requests such as CraftData travel by value. The subsystems that own these
// types define them.

#include <memory>

#include "engine/scene/Handle.h"

namespace cw {

class SavableItem;         // an item stack in play
class ItemHolder;          // one place holding at most one stack
class ItemDatabase;        // every item kind
class SurfaceDatabase;     // the surface sound and effect table
class SleepingBag;         // component
class BuildingPiece;       // component
class SmeltingStation;     // component
class LootObject;          // component
class Anvil;               // component
class InteractableObject;  // component
class AudioUtils;          // component
class TreeManager;         // component
class InputManager;        // component
class SceneSave;           // component
class GUIController;       // component
class Camera;              // engine component
class Collider;            // engine component
struct CraftData;          // a crafting request
struct Gunshot;            // position and shooter of a shot
struct RaycastData;        // one view-ray hit

using SavableItemPtr = std::shared_ptr<SavableItem>;
using RaycastDataPtr = std::shared_ptr<const RaycastData>;

}  // namespace cw
