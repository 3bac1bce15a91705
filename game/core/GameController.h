#pragma once
// The scene registry: the local player's hub, the world camera, the shared databases and
// the scene's utility components, reachable from everywhere. Its references belong to the
// current engine (two engines never share them) and outlive scene loads there; a reference
// into an unloaded scene reads as empty and is looked up again.
//
// It is backed by registration: the components it hands out provide themselves to the
// engine's `Services` when they wake (the input manager, the scene save, the terrain helpers;
// their classes live in layers above this one, which is why those accessors only need
// their declarations), builders may hand over references they hold, and the controller's
// own set-up runs once everything built with it has woken, so the order in which a scene's
// objects wake does not matter. The local player is also found by the scene-wide search
// when nothing was provided (the player hub provides itself when it wakes).

#include <memory>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameTypes.h"
#include "game/core/PlayerEventHandler.h"

namespace cw {

class GameController : public Component {
public:
    /// Error logged when set-up finds no player hub.
    static constexpr std::string_view kNoPlayerError =
        "[GameController] - No player was found in the scene, the game controller could not be set up!";
    /// Error logged when the player has no "World Camera" descendant.
    static constexpr std::string_view kNoWorldCameraError =
        "[GameController] - The player has no child named \"World Camera\", the game controller could not be "
        "set up!";
    /// The name of the player's descendant that holds the world camera.
    static constexpr std::string_view kWorldCameraName = "World Camera";

    // Configured.
    std::shared_ptr<cw::SurfaceDatabase> m_SurfaceDatabase;
    /// Sets the surface table, also after set-up (the level's parts are built after the
    /// registry has woken).
    void SetSurfaceDatabase(std::shared_ptr<cw::SurfaceDatabase> table);
    std::shared_ptr<cw::ItemDatabase> m_ItemDatabase;

    /// Set-up (once everything built with the controller has woken): audio, local player and
    /// world camera, databases, terrain helpers, survival of scene loads. Stops with an error
    /// when there is no player or no world camera.
    void Awake() override;

    /// The local player's hub: the provided one, else the first active one in the loaded
    /// scenes (cached while it lives), or null.
    static PlayerEventHandler* LocalPlayer();
    /// The input manager provided in this engine, or null.
    static cw::InputManager* InputManager();
    /// The scene save component provided in this engine, or null.
    static cw::SceneSave* SceneSave();
    /// The terrain helpers provided in this engine, or null.
    static cw::TreeManager* TerrainHelpers();

    /// Time of day from 0 to 1 (written by the day cycle).
    static float NormalizedTime();
    static void SetNormalizedTime(float time);

    /// The scene's audio utility (set up by the controller), or null.
    static cw::AudioUtils* Audio();
    /// The player's world camera (the camera on its "World Camera" descendant), or null.
    static cw::Camera* WorldCamera();
    /// The surface table handed out by the last complete set-up.
    static const std::shared_ptr<cw::SurfaceDatabase>& SurfaceDatabase();
    /// The item database handed out by the last complete set-up.
    static const std::shared_ptr<cw::ItemDatabase>& ItemDatabase();

private:
    void SetUp();

    bool m_SetUp = false;
};

}  // namespace cw
