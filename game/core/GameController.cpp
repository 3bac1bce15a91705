#include "game/core/GameController.h"

#include "engine/core/Log.h"

namespace cw {

void GameController::SetLookups(const Lookups& lookups) { s_Lookups = lookups; }

PlayerEventHandler* GameController::LocalPlayer() {
    if (!s_LocalPlayer) {
        Engine* engine = Engine::CurrentOrNull();
        s_LocalPlayer = Handle<PlayerEventHandler>(engine ? engine->FindObjectOfType<PlayerEventHandler>() : nullptr);
    }
    return s_LocalPlayer.Get();
}

void GameController::Awake() {
    SceneObject& self = GameObject();
    // Inactive ones count: when a scene wakes, the children of this object wake after it.
    s_Audio = Handle<AudioUtils>(self.GetComponentInChildren<AudioUtils>(true));

    PlayerEventHandler* player = LocalPlayer();
    if (!player) {
        Log::Error(kNoPlayerError, Name());
        return;
    }
    SceneObject* cameraObject = player->GameObject().FindDescendant(kWorldCameraName);
    if (!cameraObject) {
        Log::Error(kNoWorldCameraError, Name());
        return;
    }
    s_WorldCamera = Handle<Camera>(cameraObject->GetComponent<Camera>());

    s_SurfaceDatabase = m_SurfaceDatabase;
    s_ItemDatabase = m_ItemDatabase;
    s_TerrainHelpers = Handle<Component>(s_Lookups.TerrainHelpers ? s_Lookups.TerrainHelpers(self) : nullptr);
    self.GetScene().GetEngine().DontDestroyOnLoad(self);
}

}  // namespace cw
