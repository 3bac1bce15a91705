#pragma once
// The view ray: every frame a ray from the centre of the view camera, up to the
// interaction reach; what it hits goes onto the player hub as a new RaycastData (empty
// when nothing), and the looked-at interactable hears start, update and end. It is also
// the tryer of the hub's InteractOnce.

#include <cstdint>

#include "engine/scene/Handle.h"
#include "engine/scene/Layers.h"
#include "game/core/PlayerBehaviour.h"
#include "game/core/RaycastData.h"

namespace cw {

class Camera;
struct RaycastHit;

class RaycastManager : public PlayerBehaviour {
public:
    /// The view camera (empty: the game controller's world camera).
    Handle<Camera> m_WorldCamera;
    /// Interaction reach in metres.
    float m_RayLength = 1.5f;
    /// Distance under which the player counts as close to an object.
    float m_TooCloseThreeshold = 1.0f;
    uint32_t m_LayerMask = Layers::kAll;

    /// Tryer of InteractOnce: uses the looked-at interactable, if any; always succeeds.
    bool Try_InteractOnce();

    /// The record for one ray hit (the interactable only when enabled).
    static RaycastDataPtr MakeRaycastData(const RaycastHit& hit);

    void Start() override;
    void Update() override;

private:
    void OnStart_Sleep();
};

}  // namespace cw
