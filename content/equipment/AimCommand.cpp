/*
 * Registers a console command that finds an object by name, works out the yaw and pitch from the
 * camera to its centre and hands them to the player's MouseLook. It fails with a message when the
 * player, his MouseLook, the camera or the target is missing.
 */
#include "content/equipment/AimCommand.h"

#include <cmath>
#include <string>

#include "content/gathering/ApproachCommand.h"
#include "engine/core/NumberText.h"
#include "engine/input/CommandRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameController.h"
#include "game/core/PlayerEventHandler.h"
#include "game/player/MouseLook.h"

namespace cw {

namespace {

CommandResult Aim(const CommandArgs& args) {
    PlayerEventHandler* player = GameController::LocalPlayer();
    MouseLook* look = player ? player->GameObject().GetComponent<MouseLook>() : nullptr;
    const Camera* camera = GameController::WorldCamera();
    if (!look || !camera) return CommandResult::Failed("no player in the scene");
    const Vector3 eye = camera->GetTransform().Position();
    SceneObject* target = FindApproachTarget(args[0], eye);
    if (!target) return CommandResult::Failed("nothing named like '" + args[0] + "' in the scene");
    // The object's origin counts only when it has no enabled solid collider; the first such
    // collider's centre replaces it. Triggers are skipped because they may reach well beyond the
    // body.
    Vector3 centre = target->GetTransform().Position();
    bool first = true;
    for (const Collider* collider : target->GetComponents<Collider>()) {
        if (!collider->Enabled() || collider->IsTrigger()) continue;
        const Vector3 c = collider->GetBounds().center;
        centre = first ? c : (centre + c) * 0.5f;
        first = false;
    }
    const Vector3 d = centre - eye;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    // Yaw is measured from +z towards +x: an offset of 3 in x and 3 in z gives 45 degrees.
    const float yaw = std::atan2(d.x, d.z) * Mathf::kRad2Deg;
    // Looking up is a negative pitch: a target 3 m above the eye and 4 m away on the flat gives
    // about -36.9. atan2 also copes with a flat distance of 0, straight up or down.
    const float pitch = -std::atan2(d.y, flat) * Mathf::kRad2Deg;
    look->SetLookAngles(pitch, yaw);
    return CommandResult::Ok("at " + target->Name() + ", " + FormatFloat(d.Magnitude()) + " m away");
}

}  // namespace

void AddAimCommand(CommandRegistry& commands) {
    commands.Add("aim NAME", Aim);
}

}  // namespace cw
