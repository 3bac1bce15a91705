/*
 * Finds a scene object by part of its name, moves the player next to it and turns the view onto
 * it. Approach asks FindApproachTarget for the object, measures its solid colliders, picks a
 * standing spot on the side the player came from, then warps the body and sets the look angles.
 * Tall targets are faced level from just outside their bounds, while low ones are approached until
 * their centre is within reach of the eye.
 */
#include "content/gathering/ApproachCommand.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "content/player/PlayerTemplate.h"
#include "engine/core/NumberText.h"
#include "engine/input/CommandRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/terrain/Terrain.h"
#include "game/core/GameController.h"
#include "game/core/InteractableObject.h"
#include "game/gathering/MineableObject.h"
#include "game/gathering/TreeManager.h"
#include "game/player/CCDrivenController.h"
#include "game/player/MouseLook.h"

namespace cw {

namespace {

std::string Lower(std::string text) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // plain char can hold for non-ASCII bytes.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool Usable(const SceneObject& object) {
    return object.GetComponent<MineableObject>() || object.GetComponent<InteractableObject>();
}

float Flat(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

Bounds BoundsOf(const SceneObject& object) {
    Bounds bounds = Bounds::FromCenterSize(object.GetTransform().Position(), {});
    bool first = true;
    for (const Collider* collider : object.GetComponents<Collider>()) {
        if (!collider->Enabled() || collider->IsTrigger()) continue;
        // The first solid collider replaces the zero-size starting box instead of growing it, so a
        // pivot lying outside the shape does not stretch the bounds. The starting box remains only
        // for an object without solid colliders.
        if (first)
            bounds = collider->GetBounds();
        else
            bounds.Encapsulate(collider->GetBounds());
        first = false;
    }
    return bounds;
}

}  // namespace

SceneObject* FindApproachTarget(const std::string& name, const Vector3& from) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine || name.empty()) return nullptr;
    const std::string wanted = Lower(name);
    // Terrain trees far from the player have no clone yet: the nearest one named so gets one.
    if (TreeManager* trees = GameController::TerrainHelpers())
        trees->CloneNearestTree(from, [&wanted](std::string_view kind) {
            return Lower(std::string(kind)).find(wanted) != std::string::npos;
        });
    const PlayerEventHandler* player = GameController::LocalPlayer();
    SceneObject* best = nullptr;
    bool bestUsable = false;
    float bestDistance = std::numeric_limits<float>::max();
    for (Collider* collider : engine->FindObjectsOfType<Collider>()) {
        SceneObject& object = collider->GameObject();
        if (object.IsDestroying() || collider->IsTrigger()) continue;
        // Skips colliders under the player, or a matching name there would send the player to
        // itself.
        if (player && object.GetTransform().IsChildOf(player->GetTransform())) continue;
        if (Lower(object.Name()).find(wanted) == std::string::npos) continue;
        const bool usable = Usable(object);
        const float distance = Flat(object.GetTransform().Position(), from);
        // Usable beats unusable at any distance, and distance decides only between equals: a
        // mineable tree 30 m away wins over a plain stump at 2 m.
        if ((usable && !bestUsable) || (usable == bestUsable && distance < bestDistance)) {
            best = &object;
            bestUsable = usable;
            bestDistance = distance;
        }
    }
    return best;
}

namespace {

CommandResult Approach(const CommandArgs& args) {
    PlayerEventHandler* player = GameController::LocalPlayer();
    CCDrivenController* body = player ? player->GameObject().GetComponent<CCDrivenController>() : nullptr;
    MouseLook* look = player ? player->GameObject().GetComponent<MouseLook>() : nullptr;
    if (!body || !look) return CommandResult::Failed("no player in the scene");
    const Vector3 from = player->GetTransform().Position();
    SceneObject* target = FindApproachTarget(args[0], from);
    if (!target) return CommandResult::Failed("nothing named like '" + args[0] + "' in the scene");

    const Bounds bounds = BoundsOf(*target);
    const Vector3 centre = bounds.center;
    Vector3 away{from.x - centre.x, 0, from.z - centre.z};
    // A player directly above or below the centre gives no direction to normalize, so a fixed side
    // is used instead.
    away = away.Magnitude() > 1e-4f ? away.Normalized() : Vector3{0, 0, -1};
    const float radius = std::max(bounds.extents.x, bounds.extents.z);
    const Terrain* terrain = Terrain::ActiveTerrain();
    auto feetAt = [&](float h) {
        Vector3 feet = centre + away * h;
        // Takes the higher of the ground and the target's underside, so a chest on a raised floor
        // is approached at floor level and not from the terrain beneath.
        feet.y = terrain ? std::max(terrain->SampleWorldHeight(feet), bounds.Min().y) : bounds.Min().y;
        return feet;
    };
    float h = radius + kApproachStandOff;
    Vector3 feet = feetAt(h);
    // Something low and small (a stick on the ground) is in reach of the view ray only from
    // close by: the eye comes within kApproachReach of its centre.
    const bool tall = bounds.Max().y > feet.y + kPlayerEyeHeight;
    if (!tall) {
        const float dy = feet.y + kPlayerEyeHeight - centre.y;
        if (h * h + dy * dy > kApproachReach * kApproachReach) {
            // Solves the right triangle for the flat distance. With the eye 1.2 m above the
            // centre, a stand-off of 0.75 is too far (0.56 + 1.44 exceeds 1.82), so h becomes
            // about 0.62. When the height alone uses up the reach, h is 0 and the minimum distance
            // applies.
            h = dy < kApproachReach ? std::sqrt(kApproachReach * kApproachReach - dy * dy) : 0;
            feet = feetAt(std::max(h, kApproachClosest));
        }
    }
    body->Warp(feet);

    // Tall things (a trunk) are looked at straight ahead, low ones at their centre.
    const Vector3 eye = feet + Vector3{0, kPlayerEyeHeight, 0};
    const Vector3 aim = tall ? Vector3{centre.x, eye.y, centre.z} : centre;
    const Vector3 d = aim - eye;
    const float yaw = std::atan2(d.x, d.z) * Mathf::kRad2Deg;
    // Negated because looking down is positive pitch: a centre 1 m below and 1 m ahead gives 45.
    // For tall targets d.y is 0, so the view stays level.
    const float pitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * Mathf::kRad2Deg;
    look->SetLookAngles(pitch, yaw);
    // The distance runs from the old position to the target's centre, so it is slightly more than
    // the player actually moved when approaching from afar.
    return CommandResult::Ok("at " + target->Name() + ", " + FormatFloat(Flat(centre, from)) +
                             " m from where "
                             "the player stood");
}

}  // namespace

void AddApproachCommand(CommandRegistry& commands) {
    commands.Add("approach NAME", Approach);
}

}  // namespace cw
