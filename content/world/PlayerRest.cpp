/*
 * Equips the player for dying and sleeping, and supplies the level objects and the command that go
 * with it. AddPlayerRest hangs the handlers on a player and lists the components each one switches
 * off. InstallPlayerRest registers the remaining pieces: the death screen is built as a level
 * part, while a sleeping bag is built when `placebag` finds ground ahead of the player.
 * DeathsSnapshot reads its count from the handler that AddPlayerRest put on the player.
 */
#include "content/world/PlayerRest.h"

#include <cmath>

#include "content/InstallGame.h"
#include "content/InstallSteps.h"
#include "content/ui/WidgetParts.h"
#include "engine/core/NumberText.h"
#include "engine/input/CommandRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/GameController.h"
#include "game/player/CCDrivenController.h"
#include "game/player/FPCameraController.h"
#include "game/player/MouseLook.h"
#include "game/player/PlayerInputHandler.h"
#include "game/player/RootHeightHandler.h"
#include "game/player/death/PlayerDeathHandler.h"
#include "game/player/death/ScreenFader.h"
#include "game/player/interaction/RaycastManager.h"
#include "game/player/sleep/PlayerSleepHandler.h"
#include "game/player/sleep/SleepPlaceSave.h"
#include "game/player/sleep/SleepingBag.h"

namespace cw {

namespace {

// Far enough that the bag clears the body, near enough to reach by looking down.
constexpr float kBagAhead = 0.95f;

// Skips a null component, so a player built without one of these parts leaves no empty handle in
// the list.
template <class T>
void AddIfThere(std::vector<Handle<Component>>& list, T* component) {
    if (component) list.emplace_back(component);
}

}  // namespace

// Call this once the player's other components and children exist: the lists take what is there at
// this moment, and a missing part is left out without a message. Renaming "View Root" or "Camera
// Holder" therefore quietly drops the camera handle or a list entry.
void AddPlayerRest(SceneObject& player) {
    SceneObject* viewRoot = player.FindDescendant("View Root");
    SceneObject* holder = player.FindDescendant("Camera Holder");
    CharacterController* mover = player.GetComponent<CharacterController>();

    PlayerDeathHandler& death = player.AddComponent<PlayerDeathHandler>();
    if (viewRoot) death.m_Camera = Handle<SceneObject>(viewRoot);
    AddIfThere(death.m_BehavioursToDisable, player.GetComponent<PlayerInputHandler>());
    AddIfThere(death.m_BehavioursToDisable, player.GetComponent<CCDrivenController>());
    AddIfThere(death.m_BehavioursToDisable, player.GetComponent<MouseLook>());
    AddIfThere(death.m_BehavioursToDisable, player.GetComponent<RaycastManager>());
    if (viewRoot) AddIfThere(death.m_BehavioursToDisable, viewRoot->GetComponent<RootHeightHandler>());
    if (holder) AddIfThere(death.m_BehavioursToDisable, holder->GetComponent<FPCameraController>());
    if (mover) death.m_CollidersToDisable.emplace_back(mover);

    // Sleep lists less than death does: the raycast manager, the root height handler and the
    // camera controller are not in it.
    PlayerSleepHandler& sleep = player.AddComponent<PlayerSleepHandler>();
    AddIfThere(sleep.m_BehavioursToDisable, player.GetComponent<PlayerInputHandler>());
    AddIfThere(sleep.m_BehavioursToDisable, player.GetComponent<CCDrivenController>());
    AddIfThere(sleep.m_BehavioursToDisable, player.GetComponent<MouseLook>());
    if (mover) sleep.m_CollidersToDisable.emplace_back(mover);

    player.AddComponent<SleepPlaceSave>();
}

// The root stays at ground level and the parts are raised from it, so `at` is the point the bag
// lies on, not its middle. The long side runs along local Z, which `yaw` turns.
SceneObject& BuildSleepingBag(Scene& scene, const Vector3& at, float yaw) {
    SceneObject& bag = scene.CreateObject("Sleeping Bag");
    bag.GetTransform().SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
    const Vector3 size{0.9f, 0.25f, 2.0f};
    SceneObject& roll = scene.CreateObject("Roll", &bag.GetTransform());
    roll.GetTransform().SetLocalPosition({0, size.y / 2, 0});
    roll.AddComponent<MeshFilter>(Primitives::Box(size));
    roll.AddComponent<MeshRenderer>(MakeMaterial("Sleeping Bag Cloth", Color{0.22f, 0.38f, 0.30f}));
    SceneObject& pillow = scene.CreateObject("Pillow", &bag.GetTransform());
    // Rests on the roll: the centre at 0.25 + 0.06 = 0.31 puts the 0.12 thick pillow between 0.25
    // and 0.37. Along Z it covers 0.5 to 0.9, inside the roll's end at 1.0.
    pillow.GetTransform().SetLocalPosition({0, size.y + 0.06f, size.z / 2 - 0.3f});
    pillow.AddComponent<MeshFilter>(Primitives::Box({0.7f, 0.12f, 0.4f}));
    pillow.AddComponent<MeshRenderer>(MakeMaterial("Sleeping Bag Pillow", Color{0.80f, 0.76f, 0.66f}));
    // The collider and the bag on one object: the view ray finds the bag on what it hits.
    BoxCollider& box = bag.AddComponent<BoxCollider>();
    // Matches the roll, raised by half its height in the same way; the pillow adds nothing to the
    // collider.
    box.SetSize(size);
    box.SetCenter({0, size.y / 2, 0});
    bag.AddComponent<SleepingBag>();
    return bag;
}

SceneObject& BuildDeathScreen(Scene& scene) {
    using namespace widgets;
    SceneObject& root = scene.CreateObject("Death Screen");
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.SetReferenceResolution({1280, 720});
    canvas.SetSortingOrder(50);  // over the HUD and the inventory
    SceneObject& shade = Child(root, "Shade");
    Place(shade, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    ScreenFader& fader = root.AddComponent<ScreenFader>();
    // The shade starts with alpha 0, so it covers nothing until the fader darkens it.
    fader.m_Image = Handle<Image>(&Paint(shade, {0, 0, 0, 0}));
    return root;
}

// A player without the death handler also gives an empty string, which keeps "no count" apart from
// a count of zero.
std::string DeathsSnapshot() {
    const PlayerEventHandler* player = GameController::LocalPlayer();
    const auto* death = player ? player->GameObject().GetComponent<PlayerDeathHandler>() : nullptr;
    return death ? FormatInt(death->Deaths()) : std::string();
}

void AddRestCommands(CommandRegistry& commands) {
    commands.Add("placebag", [](const CommandArgs&) {
        PlayerEventHandler* player = GameController::LocalPlayer();
        if (!player) return CommandResult::Failed("no player in the scene");
        const Transform& body = player->GetTransform();
        const Vector3 ahead = body.Position() + body.Forward() * kBagAhead;
        RaycastHit hit;
        // The ray starts 2 above the player's position and runs 6 down, so it finds ground from 2
        // higher to 4 lower than the player. Trigger volumes do not count as ground.
        if (!Physics::Raycast(ahead + Vector3::Up() * 2, Vector3::Down(), hit, 6, Layers::kAll,
                              TriggerRule::Ignore))
            return CommandResult::Failed("no ground ahead of the player");
        const Vector3 e = body.Rotation() * Vector3::Forward();
        // The heading in degrees plus a quarter turn: facing +Z gives atan2(0, 1) = 0 and a yaw of
        // 90, so the bag's long side lies along X.
        const float yaw = std::atan2(e.x, e.z) * 57.29578f + 90;  // lying across the view
        BuildSleepingBag(player->GameObject().GetScene(), hit.point, yaw);
        return CommandResult::Ok();
    });
}

void InstallPlayerRest(InstallContext& context) {
    context.levelParts.push_back([](Scene& scene) { BuildDeathScreen(scene); });
    AddRestCommands(context.game.Commands());
    context.game.AddSnapshotField("deaths", DeathsSnapshot);
}

}  // namespace cw
