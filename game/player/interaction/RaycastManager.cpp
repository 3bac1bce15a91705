/*
 * Casts a ray through the centre of the view each frame and publishes the hit on the player hub as
 * a RaycastData record, or null when nothing is hit. An interactable under the ray is told that it
 * is being looked at, and the hub's InteractOnce attempt acts on the published record, so
 * interaction and view agree on the target.
 */
#include "game/player/interaction/RaycastManager.h"

#include <memory>

#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameController.h"
#include "game/core/InteractableObject.h"

namespace cw {

void RaycastManager::Start() {
    PlayerEventHandler* player = Player();
    if (!player) return;
    player->InteractOnce.SetTryer(TryerDelegate::Bind<&RaycastManager::Try_InteractOnce>(this));
    player->Sleep.AddStartListener(Activity::Listener::Bind<&RaycastManager::OnStart_Sleep>(this));
}

void RaycastManager::OnStart_Sleep() {
    if (PlayerEventHandler* player = Player()) player->RaycastData.Set(nullptr);
}

bool RaycastManager::Try_InteractOnce() {
    PlayerEventHandler* player = Player();
    if (!player) return true;
    const RaycastDataPtr& data = player->RaycastData.Get();
    if (data && data->ObjectIsInteractable)
        if (InteractableObject* interactable = data->InteractableObject.Get())
            interactable->OnInteract(*player);
    // The attempt counts as successful even when there was nothing to interact with.
    return true;
}

RaycastDataPtr RaycastManager::MakeRaycastData(const RaycastHit& hit) {
    auto data = std::make_shared<RaycastData>();
    SceneObject* object = hit.GameObject();
    data->HitObject = Handle<SceneObject>(object);
    InteractableObject* interactable = object ? object->GetComponent<InteractableObject>() : nullptr;
    // A disabled interactable is treated as absent, but the object and hit details are still
    // recorded, so it can still count as too close.
    if (interactable && !interactable->Enabled()) interactable = nullptr;
    data->InteractableObject = Handle<InteractableObject>(interactable);
    data->ObjectIsInteractable = interactable != nullptr;
    data->HitInfo = {hit.point, hit.normal, hit.distance, hit.collider};
    return data;
}

void RaycastManager::Update() {
    PlayerEventHandler* player = Player();
    Camera* camera = m_WorldCamera ? m_WorldCamera.Get() : GameController::WorldCamera();
    if (!player || !camera) return;
    // Copied, not referenced, to keep the old record alive after Set replaces it.
    const RaycastDataPtr previous = player->RaycastData.Get();

    RaycastHit hit;
    const Ray ray = camera->ViewportPointToRay({0.5f, 0.5f, 0});
    if (Physics::Raycast(ray, hit, m_RayLength, m_LayerMask, TriggerRule::Ignore)) {
        RaycastDataPtr current = MakeRaycastData(hit);
        // Published before the callbacks, so they find the new hit on the hub.
        player->RaycastData.Set(current);
        InteractableObject* now = current->InteractableObject.Get();
        // Start is reported only when the previous frame hit something as well.
        if (previous && now && now != previous->InteractableObject.Get())
            now->OnRaycastStart(*player);
        else if (now)
            now->OnRaycastUpdate(*player);
    } else if (previous) {
        if (InteractableObject* before = previous->InteractableObject.Get()) before->OnRaycastEnd(*player);
        player->RaycastData.Set(nullptr);
    }

    const RaycastDataPtr& current = player->RaycastData.Get();
    // Any hit nearer than the threshold counts, interactable or not; no hit gives false.
    player->IsCloseToAnObject.Set(current && current->HitInfo.Distance < m_TooCloseThreeshold);
}

}  // namespace cw
