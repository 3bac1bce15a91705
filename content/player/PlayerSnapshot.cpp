/*
 * Writes the local player's position, look angles, grounded state and velocity as one JSON object,
 * read from the live components at the moment of the call.
 */
#include "content/player/PlayerSnapshot.h"

#include <cmath>
#include <initializer_list>

#include "engine/core/NumberText.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameController.h"
#include "game/player/MouseLook.h"

namespace cw {

namespace {

std::string Numbers(std::initializer_list<float> values) {
    std::string out = "[";
    for (float v : values) {
        // A length above 1 means something already follows the bracket, so a comma is due: a, NaN,
        // c gives [a,null,c].
        if (out.size() > 1) out += ',';
        out += std::isfinite(v) ? FormatFloat(v) : std::string("null");  // JSON has no NaN
    }
    return out + "]";
}

}  // namespace

std::string PlayerSnapshot() {
    PlayerEventHandler* player = GameController::LocalPlayer();
    if (!player) return {};
    const Vector3 p = player->GetTransform().Position();
    const Vector3 v = player->Velocity.Get();
    Vector2 look;
    // Without a MouseLook the field is still written, with the value a default Vector2 holds.
    if (const MouseLook* mouseLook = player->GameObject().GetComponent<MouseLook>())
        look = mouseLook->LookAngles();
    return "{\"position\":" + Numbers({p.x, p.y, p.z}) + ",\"look\":" + Numbers({look.x, look.y}) +
           ",\"grounded\":" + (player->IsGrounded.Get() ? "true" : "false") +
           ",\"velocity\":" + Numbers({v.x, v.y, v.z}) + "}";
}

}  // namespace cw
