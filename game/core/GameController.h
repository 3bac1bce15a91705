#pragma once
// The scene registry: the local player's hub, the world camera, the shared databases and
// the scene's utility components, reachable from everywhere. Its references are
// process-wide and outlive scene loads; a reference into an unloaded scene reads as empty
// and is looked up again where the registry looks things up lazily.
//
// Several of the types it hands out belong to layers above this one (the terrain helpers,
// the input manager, the scene save). Their accessors are templates whose type defaults to
// them, compiled where the caller knows the type. The set-up step that searches for the
// terrain helpers goes through `Lookups`, which the module (or content) defining them
// installs once at start-up; a lookup left unset finds nothing. The audio utility (this
// module) and the world camera (an engine type) are looked up directly.

#include <memory>
#include <string_view>

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/core/AudioUtils.h"
#include "game/core/GameTypes.h"
#include "game/core/PlayerEventHandler.h"

namespace cw {

/// Component searches for the types this layer cannot name (null: finds nothing).
struct GameControllerLookups {
    /// The terrain helpers on the controller's own object.
    Component* (*TerrainHelpers)(SceneObject& controllerObject) = nullptr;
};

class GameController : public Component {
public:
    /// Error logged when set-up finds no player hub.
    static constexpr std::string_view kNoPlayerError =
        "[GameController] - No player was found in the scene, the game controller could not be set up!";
    /// Error logged when the player has no "World Camera" descendant.
    static constexpr std::string_view kNoWorldCameraError =
        "[GameController] - The player has no child named \"World Camera\", the game controller could not be set up!";
    /// The name of the player's descendant that holds the world camera.
    static constexpr std::string_view kWorldCameraName = "World Camera";

    using Lookups = GameControllerLookups;
    /// Installs the searches used by set-up.
    static void SetLookups(const Lookups& lookups);
    /// A lookup: the first T on the object or its descendants. Inactive ones count, because
    /// when a scene wakes, the children of the controller's object wake after it.
    template <class T>
    static Component* FindInChildren(SceneObject& object) {
        return object.template GetComponentInChildren<T>(true);
    }
    /// A lookup: the first T on the object itself.
    template <class T>
    static Component* FindOnObject(SceneObject& object) {
        return object.template GetComponent<T>();
    }

    // Configured.
    std::shared_ptr<cw::SurfaceDatabase> m_SurfaceDatabase;
    std::shared_ptr<cw::ItemDatabase> m_ItemDatabase;

    /// Set-up: audio, local player and world camera, databases, terrain helpers, survival
    /// of scene loads. Stops with an error when there is no player or no world camera.
    void Awake() override;

    /// The first active player hub in the loaded scenes (cached while it lives), or null.
    static PlayerEventHandler* LocalPlayer();

    /// The first active input manager (cached while it lives), or null.
    template <class T = cw::InputManager>
    static T* InputManager() {
        return FindCached<T>(s_InputManager);
    }
    /// The first active scene save component (cached while it lives), or null.
    template <class T = cw::SceneSave>
    static T* SceneSave() {
        return FindCached<T>(s_SceneSave);
    }

    /// Time of day from 0 to 1 (written by the day cycle).
    static float NormalizedTime() { return s_NormalizedTime; }
    static void SetNormalizedTime(float time) { s_NormalizedTime = time; }

    /// The scene's audio utility, or null.
    template <class T = cw::AudioUtils>
    static T* Audio() {
        return dynamic_cast<T*>(s_Audio.Get());
    }
    /// The player's world camera (the camera on its "World Camera" descendant), or null.
    template <class T = cw::Camera>
    static T* WorldCamera() {
        return dynamic_cast<T*>(s_WorldCamera.Get());
    }
    /// The terrain helpers, or null.
    template <class T = cw::TreeManager>
    static T* TerrainHelpers() {
        return dynamic_cast<T*>(s_TerrainHelpers.Get());
    }
    /// The surface table handed out by the last complete set-up.
    static const std::shared_ptr<cw::SurfaceDatabase>& SurfaceDatabase() { return s_SurfaceDatabase; }
    /// The item database handed out by the last complete set-up.
    static const std::shared_ptr<cw::ItemDatabase>& ItemDatabase() { return s_ItemDatabase; }

private:
    // The cache is checked by type as well as liveness, so asking with another type
    // (a test's stand-in, say) can never hand out a wrongly typed pointer.
    template <class T>
    static T* FindCached(Handle<Component>& cache) {
        if (T* cached = dynamic_cast<T*>(cache.Get())) return cached;
        Engine* engine = Engine::CurrentOrNull();
        T* found = engine ? engine->template FindObjectOfType<T>() : nullptr;
        cache = Handle<Component>(found);
        return found;
    }

    static inline Lookups s_Lookups{};
    static inline Handle<PlayerEventHandler> s_LocalPlayer;
    static inline Handle<Component> s_InputManager;
    static inline Handle<Component> s_SceneSave;
    static inline Handle<AudioUtils> s_Audio;
    static inline Handle<Camera> s_WorldCamera;
    static inline Handle<Component> s_TerrainHelpers;
    static inline std::shared_ptr<cw::SurfaceDatabase> s_SurfaceDatabase;
    static inline std::shared_ptr<cw::ItemDatabase> s_ItemDatabase;
    static inline float s_NormalizedTime = 0;
};

}  // namespace cw
