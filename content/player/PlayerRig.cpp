/*
 * Puts the player and what surrounds it into a level, and finds the spawn point again for later
 * building steps. BuildPlayerRig places the tagged spawn point, instantiates the player there if
 * its templates are registered, adds the registry, and then joins the inventory interface to the
 * player. Without the templates it falls back to a bare camera. FindSpawnGround and
 * SpawnGround::Beside then let other builders place things relative to that spawn point.
 */
#include "content/player/PlayerRig.h"

#include "content/debug/DebugConsole.h"
#include "content/debug/DebugFlyCamera.h"
#include "content/debug/VitalsOverlay.h"
#include "content/player/PlayerCourse.h"
#include "content/player/PlayerTemplate.h"
#include "content/ui/InventoryScreen.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/terrain/Terrain.h"
#include "game/core/AudioUtils.h"
#include "game/core/GameController.h"
#include "game/items/Hotbar.h"
#include "game/persistence/PlayerSave.h"
#include "game/player/PlayerInputHandler.h"
#include "game/player/meininput.h"

namespace cw {

namespace {

// A camera at the eye for levels built without the player (the render benchmark).
SceneObject& StandInCamera(Scene& scene, const Vector3& feet, float yaw) {
    SceneObject& eye = scene.CreateObject("Camera");
    // Carries the same tag, field of view and far plane as the eye in the player template, so keep
    // the two in step if the view should match.
    eye.SetTag("MainCamera");
    eye.GetTransform().SetPositionAndRotation(feet + Vector3{0, kPlayerEyeHeight, 0},
                                              Quaternion::Euler(0, yaw, 0));
    Camera& camera = eye.AddComponent<Camera>();
    camera.SetFieldOfView(65);
    camera.SetFarClipPlane(1500);
    return eye;
}

// The windows the input handler shows and hides with the inventory.
void WireInventoryWindows(PlayerInputHandler& handler, SceneObject& gui) {
    // A window that isn't found leaves the handler's field as it was.
    if (SceneObject* title = gui.FindDescendant("Inventory Title"))
        handler.invnameWindow = Handle<SceneObject>(title);
    if (SceneObject* bag = gui.FindDescendant("Bag Button")) handler.sachenClose = Handle<SceneObject>(bag);
    handler.m_meininput = Handle<meininput>(gui.GetComponent<meininput>());
}

// The player's save, with the hotbar whose selection it keeps.
void AddPlayerSave(SceneObject& player, SceneObject& gui) {
    PlayerSave& save = player.AddComponent<PlayerSave>();
    const std::vector<Hotbar*> hotbars = gui.GetComponentsInChildren<Hotbar>(true);
    // Only the first hotbar found is saved; with none, the field keeps its default.
    if (!hotbars.empty()) save.hotbar = Handle<SceneObject>(&hotbars.front()->GameObject());
}

}  // namespace

SceneObject& BuildPlayerRig(Scene& scene, const TerrainData& terrain, const Vector3& feet, float yaw,
                            const std::shared_ptr<ItemDatabase>& items) {
    Engine& engine = scene.GetEngine();
    const Quaternion facing = Quaternion::Euler(0, yaw, 0);
    SceneObject& spawn = scene.CreateObject("Spawn Point");
    spawn.SetTag(kSpawnPointTag);
    spawn.GetTransform().SetPositionAndRotation(feet, facing);

    SceneObject* player = nullptr;
    // Both templates are required, since the player is driven through the input manager. The
    // manager is instantiated first so that it is already in the scene when the player is built.
    if (engine.HasTemplate(kPlayerTemplate) && engine.HasTemplate(kInputManagerTemplate)) {
        engine.Instantiate(kInputManagerTemplate);
        player = engine.Instantiate(kPlayerTemplate, spawn.GetTransform().Position(),
                                    spawn.GetTransform().Rotation());
        BuildPlayerCourse(scene, terrain, feet, yaw);
    }

    // Made with or without a player. A null items pointer is stored as it is and also skips the
    // interface below.
    SceneObject& registry = scene.CreateObject("GameController");
    registry.AddComponent<GameController>().m_ItemDatabase = items;
    // The shared audio utility: flat sounds, fades, and the last gunshot creatures listen to.
    registry.AddComponent<AudioUtils>();

    if (items) {
        SceneObject& gui = BuildInventoryInterface(scene, items);
        // The interface is built even for a level without a player; only the wiring needs one.
        if (player) {
            if (auto* handler = player->GetComponent<PlayerInputHandler>())
                WireInventoryWindows(*handler, gui);
            AddPlayerSave(*player, gui);
        }
    }
    if (!player) return StandInCamera(scene, feet, yaw);

    SceneObject& debug = scene.CreateObject("Debug Tools");
    debug.AddComponent<DebugConsole>();
    debug.AddComponent<FreeCameraToggle>();
    debug.AddComponent<VitalsOverlay>();
    return *player;
}

SpawnGround FindSpawnGround(const Scene& scene) {
    SpawnGround found;
    scene.ForEachObject([&found](SceneObject& o) {
        // The first tagged object wins. The terrain is asked for on each object until one has it,
        // so either field may still be null at the end.
        if (!found.spawn && o.CompareTag(kSpawnPointTag)) found.spawn = &o;
        if (!found.terrain) found.terrain = o.GetComponent<Terrain>();
    });
    return found;
}

// Call only when Found() is true, as both pointers are used unchecked. For a spawn at (10, 2, 20)
// with yaw 0, Beside(3, 5) gives x 13 and z 25; the height comes from the terrain, not from the
// spawn's 2.
Vector3 SpawnGround::Beside(float right, float forward) const {
    const Transform& at = spawn->GetTransform();
    Vector3 foot = at.Position() + at.Rotation() * Vector3{right, 0, forward};
    foot.y = terrain->SampleHeight(foot);
    return foot;
}

}  // namespace cw
