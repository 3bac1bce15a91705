/*
 * Assembles the player's object tree and registers it, along with the input manager, as builders
 * the engine runs on Instantiate. Each level of the tree carries one kind of movement, so turning,
 * crouching, looking and head bob add up without overwriting each other. Components that need one
 * another are joined by handles while the tree is built, so an object must exist before the code
 * that refers to it. Registration has to come before BuildPlayerRig, which checks for both
 * templates by name.
 */
#include "content/player/PlayerTemplate.h"

#include "content/ai/DamageFeedbackParts.h"
#include "content/player/InstallSurfaces.h"
#include "content/player/PlayerVitalsParts.h"
#include "content/world/PlayerRest.h"
#include "engine/animation/Animator.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameController.h"
#include "game/core/PlayerEventHandler.h"
#include "game/player/CCDrivenController.h"
#include "game/player/CameraAnimator.h"
#include "game/player/FPCameraController.h"
#include "game/player/InputManager.h"
#include "game/player/MouseLook.h"
#include "game/player/PlayerInputHandler.h"
#include "game/player/RootHeightHandler.h"

namespace cw {

namespace {

SceneObject& Child(SceneObject& parent, std::string name) {
    return parent.GetScene().CreateObject(std::move(name), &parent.GetTransform());
}

// Head bob and shakes tuned for a steady view: a few centimetres of sway at walking speed.
void ConfigureCamera(FPCameraController& camera) {
    camera.m_WalkHeadbob.m_AmountX = 0.035f;
    camera.m_WalkHeadbob.m_AmountY = 0.025f;
    camera.m_WalkHeadbob.m_Speed = 0.42f;
    camera.m_RunHeadbob.m_AmountX = 0.025f;
    camera.m_RunHeadbob.m_AmountY = 0.02f;
    camera.m_RunHeadbob.m_Speed = 0.3f;
    camera.m_LandShake.m_Magnitude = 6;
    // Landing tips the view mostly about x, with a fifth of that weight on y and z.
    camera.m_LandShake.m_RotationInfluence = {1, 0.2f, 0.2f};
}

void BuildPlayer(SceneObject& root) {
    root.SetName(kPlayerTemplate);
    root.SetTag("Player");
    CharacterController& mover = root.AddComponent<CharacterController>();
    mover.SetRadius(0.35f);
    mover.SetHeight(kPlayerHeight);
    // Centring the capsule at half its height, 0.9, makes it span 0 to 1.8, so the root's position
    // is the player's feet.
    mover.SetCenter({0, kPlayerHeight / 2, 0});
    PlayerEventHandler& hub = root.AddComponent<PlayerEventHandler>();
    root.AddComponent<PlayerInputHandler>();
    root.AddComponent<CCDrivenController>();

    SceneObject& viewRoot = Child(root, "View Root");
    // The eye stands at 1.6; the crouch offset below is 1 - 1.8 = -0.8, which brings it to 0.8.
    viewRoot.GetTransform().SetLocalPosition({0, kPlayerEyeHeight, 0});
    // Crouched, the eye drops by what the capsule loses.
    viewRoot.AddComponent<RootHeightHandler>().m_CrouchOffset = 1 - kPlayerHeight;
    SceneObject& lookRoot = Child(viewRoot, "Look Root");
    SceneObject& holder = Child(lookRoot, "Camera Holder");
    FPCameraController& camera = holder.AddComponent<FPCameraController>();
    camera.m_Player = Handle<PlayerEventHandler>(&hub);
    ConfigureCamera(camera);

    SceneObject& eye = Child(holder, std::string(GameController::kWorldCameraName));
    eye.SetTag("MainCamera");
    Camera& view = eye.AddComponent<Camera>();
    view.SetFieldOfView(65);
    // Well inside the capsule's radius of 0.35, so a wall the body is pressed against isn't cut
    // away by the near plane.
    view.SetNearClipPlane(0.05f);
    view.SetFarClipPlane(1500);
    auto controller = std::make_shared<AnimatorController>();
    // Declared under the name CameraAnimator itself uses, so the two can't drift apart.
    controller->AddBool(std::string(CameraAnimator::kRunParameter));
    Animator& animator = eye.AddComponent<Animator>(controller);
    // Sits on the root while the animator is on the eye, hence the handle.
    root.AddComponent<CameraAnimator>().m_Animator = Handle<Animator>(&animator);

    MouseLook& look = root.AddComponent<MouseLook>();
    // Two targets: the look root tilts the view alone, while the player root turns the whole body.
    look.m_LookRoot = Handle<SceneObject>(&lookRoot);
    look.m_PlayerRoot = Handle<SceneObject>(&root);

    AddPlayerVitals(root);
    AddPlayerRest(root);
    AddFootsteps(root);
    // Takes the eye's camera, so it must come after the view has been built.
    AddPlayerCombat(root, view);
}

}  // namespace

void RegisterPlayerTemplates(Engine& engine, std::shared_ptr<InputData> input) {
    engine.RegisterTemplate(kPlayerTemplate, BuildPlayer);
    // The lambda holds its own share of the input data, which keeps it alive for later
    // instantiations; managers made from this template share that one object. With null input a
    // manager keeps its default.
    engine.RegisterTemplate(kInputManagerTemplate, [input](SceneObject& root) {
        root.SetName(kInputManagerTemplate);
        InputManager& manager = root.AddComponent<InputManager>();
        if (input) manager.m_InputData = input;
    });
}

}  // namespace cw
