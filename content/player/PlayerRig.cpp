#include "content/player/PlayerRig.h"

#include "content/debug/DebugFlyCamera.h"
#include "content/ui/InventoryScreen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameController.h"
#include "game/core/PlayerEventHandler.h"

namespace cw {

SceneObject& BuildPlayerRig(Scene& scene, const Vector3& eye, const Vector3& viewEuler,
                            const std::shared_ptr<ItemDatabase>& items) {
    SceneObject& player = scene.CreateObject("Player");
    player.SetTag("Player");
    player.GetTransform().SetPosition(eye - Vector3{0, kPlayerEyeHeight, 0});
    player.AddComponent<PlayerEventHandler>();

    SceneObject& cameraObj = scene.CreateObject(std::string(GameController::kWorldCameraName), &player.GetTransform());
    cameraObj.SetTag("MainCamera");
    cameraObj.GetTransform().SetLocalPosition({0, kPlayerEyeHeight, 0});
    cameraObj.GetTransform().SetEulerAngles(viewEuler);
    Camera& camera = cameraObj.AddComponent<Camera>();
    camera.SetFieldOfView(60);
    camera.SetFarClipPlane(1500);
    cameraObj.AddComponent<DebugFlyCamera>();

    SceneObject& registry = scene.CreateObject("GameController");
    registry.AddComponent<GameController>().m_ItemDatabase = items;

    if (items) BuildInventoryInterface(scene, items);
    return player;
}

}  // namespace cw
