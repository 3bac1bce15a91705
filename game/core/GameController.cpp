/*
 * Static accessors read one state record kept per engine, or query that engine's services
 * directly, so callers need no controller instance. Awake only queues SetUp, which later fills the
 * record in order: audio, player, camera, databases. An early return leaves the later entries as
 * they were, so audio can be set while the databases are not. Without a current engine, reads give
 * null or zero and writes to the record are dropped.
 */
#include "game/core/GameController.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/FailureBoundary.h"
#include "engine/scene/Services.h"
#include "game/core/AudioUtils.h"

namespace cw {
namespace {

// What the registry keeps for one engine; it survives that engine's scene loads.
struct RegistryState {
    Handle<PlayerEventHandler> localPlayer;
    Handle<AudioUtils> audio;
    Handle<Camera> worldCamera;
    std::shared_ptr<cw::SurfaceDatabase> surfaceDatabase;
    std::shared_ptr<cw::ItemDatabase> itemDatabase;
    float normalizedTime = 0;
};

RegistryState* State() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? &engine->GetServices().State<RegistryState>() : nullptr;
}

template <class T>
T* Provided() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetServices().Find<T>() : nullptr;
}

}  // namespace

PlayerEventHandler* GameController::LocalPlayer() {
    RegistryState* state = State();
    if (!state) return nullptr;
    // A handle whose target died tests false, so losing the player leads to a new lookup. A failed
    // search stores an empty handle, and the next call searches again.
    if (!state->localPlayer) {
        Engine& engine = Engine::Current();
        PlayerEventHandler* player = engine.GetServices().Find<PlayerEventHandler>();
        if (!player) player = engine.FindObjectOfType<PlayerEventHandler>();
        state->localPlayer = Handle<PlayerEventHandler>(player);
    }
    return state->localPlayer.Get();
}

cw::InputManager* GameController::InputManager() {
    return Provided<cw::InputManager>();
}
cw::SceneSave* GameController::SceneSave() {
    return Provided<cw::SceneSave>();
}
cw::TreeManager* GameController::TerrainHelpers() {
    return Provided<cw::TreeManager>();
}

float GameController::NormalizedTime() {
    const RegistryState* state = State();
    return state ? state->normalizedTime : 0;
}

void GameController::SetNormalizedTime(float time) {
    if (RegistryState* state = State()) state->normalizedTime = time;
}

AudioUtils* GameController::Audio() {
    const RegistryState* state = State();
    return state ? state->audio.Get() : nullptr;
}

Camera* GameController::WorldCamera() {
    const RegistryState* state = State();
    return state ? state->worldCamera.Get() : nullptr;
}

const std::shared_ptr<SurfaceDatabase>& GameController::SurfaceDatabase() {
    // The accessor returns a reference, so the case without an engine needs an object that
    // outlives the call; a temporary would dangle.
    static const std::shared_ptr<cw::SurfaceDatabase> none;
    const RegistryState* state = State();
    return state ? state->surfaceDatabase : none;
}

const std::shared_ptr<ItemDatabase>& GameController::ItemDatabase() {
    static const std::shared_ptr<cw::ItemDatabase> none;
    const RegistryState* state = State();
    return state ? state->itemDatabase : none;
}

void GameController::SetSurfaceDatabase(std::shared_ptr<cw::SurfaceDatabase> table) {
    m_SurfaceDatabase = std::move(table);
    // Until SetUp completes, the table waits in the member, from which SetUp publishes it;
    // afterwards the record is updated at once.
    if (RegistryState* state = State(); state && m_SetUp) state->surfaceDatabase = m_SurfaceDatabase;
}

void GameController::Awake() {
    // The player and the audio utility may be built after the controller: look once the
    // whole build has woken.
    GameObject().GetScene().GetEngine().WhenBuilt([self = Handle<GameController>(this)] {
        // The queued call holds a handle instead of a raw pointer, so a controller destroyed
        // before the build finishes is skipped.
        if (GameController* controller = self.Get())
            GuardedCall(controller, CallPhase::Awake, [controller] { controller->SetUp(); });
    });
}

void GameController::SetUp() {
    SceneObject& self = GameObject();
    Engine& engine = self.GetScene().GetEngine();
    RegistryState& state = engine.GetServices().State<RegistryState>();
    state.audio = Handle<AudioUtils>(self.GetComponentInChildren<AudioUtils>(true));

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
    // Only a missing object stops set-up. An object without a Camera stores an empty handle,
    // set-up goes on, and WorldCamera() answers null.
    state.worldCamera = Handle<Camera>(cameraObject->GetComponent<Camera>());

    state.surfaceDatabase = m_SurfaceDatabase;
    state.itemDatabase = m_ItemDatabase;
    m_SetUp = true;
    // The terrain helpers provide themselves when they wake (see TerrainHelpers).
    engine.DontDestroyOnLoad(self);
}

}  // namespace cw
