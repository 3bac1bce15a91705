#pragma once
// A small world for the player's body: a physics world, the input system with a virtual
// device, an input manager with desktop bindings, the inventory controller (its state gates
// input and movement), and a player rig: root (capsule mover, hub, input handler, movement
// controller, mouse look) > "View Root" (crouch height) > "Look Root" (pitch and roll) >
// "Camera Holder" (bob and shakes) > "World Camera". Geometry comes from PhysicsFixture.

#include <memory>

#include "engine/input/Input.h"
#include "engine/input/VirtualInputDevice.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "game/core/GameController.h"
#include "game/core/PlayerEventHandler.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemDatabase.h"
#include "game/player/CCDrivenController.h"
#include "game/player/FPCameraController.h"
#include "game/player/InputManager.h"
#include "game/player/MouseLook.h"
#include "game/player/PlayerInputHandler.h"
#include "game/player/RootHeightHandler.h"
#include "game/player/meininput.h"
#include "tests/support/PhysicsFixture.h"

namespace cw::test {

/// Desktop bindings for tests: the names the handler reads, on the keys a player expects.
inline void AddTestBindings(InputManager& manager) {
    using T = ET::StandaloneAxisType;
    manager.AddAxis(InputData::Axis("Horizontal", T::Engine, std::string("Horizontal")));
    manager.AddAxis(InputData::Axis("Vertical", T::Engine, std::string("Vertical")));
    manager.AddAxis(InputData::Axis("Mouse X", T::Engine, std::string("Mouse X")));
    manager.AddAxis(InputData::Axis("Mouse Y", T::Engine, std::string("Mouse Y")));
    manager.AddAxis(InputData::Axis("Mouse ScrollWheel", T::Engine, std::string("Mouse ScrollWheel")));
    InputData::Axis rotate("Rotate Object", T::Custom, KeyCode::R, KeyCode::Q, "");
    rotate.m_Normalize = true;
    manager.AddAxis(rotate);
    manager.AddButton(InputData::Button("Interact", KeyCode::E));
    manager.AddButton(InputData::Button("Jump", KeyCode::Space));
    manager.AddButton(InputData::Button("Run", KeyCode::LeftShift));
    manager.AddButton(InputData::Button("Crouch", KeyCode::C));
    manager.AddButton(InputData::Button("Attack", KeyCode::Mouse0));
    manager.AddButton(InputData::Button("Aim", KeyCode::Mouse1));
    manager.AddButton(InputData::Button("Place Object", KeyCode::Mouse0));
    manager.AddButton(InputData::Button("Select Buildable", KeyCode::B));
    InputData::Button inventory("Open Inventory", KeyCode::Tab);
    inventory.m_AlternateKey = KeyCode::I;
    manager.AddButton(inventory);
}

class PlayerRig : public PhysicsFixture {
protected:
    PlayerRig() : input(engine->AddSystem<Input>()), device(input) {}

    /// Builds the input manager, the inventory controller and the player with its feet at
    /// `feet`; the whole set wakes together.
    void BuildPlayer(const Vector3& feet = {0, 0, 0}, bool withInputManager = true) {
        engine->Build([&] {
            if (withInputManager) {
                manager = &Make("Input Manager").AddComponent<InputManager>();
                AddTestBindings(*manager);
            }
            SceneObject& owner = Make("Inventory Controller");
            inventory = &owner.AddComponent<InventoryController>();
            inventory->m_ItemDatabase = std::make_shared<ItemDatabase>();
            buttons = &owner.AddComponent<meininput>();

            player = &Make("Player");
            player->SetTag("Player");
            player->GetTransform().SetPosition(feet);
            mover = &player->AddComponent<CharacterController>();
            mover->SetRadius(0.4f);
            mover->SetHeight(2);
            mover->SetCenter({0, 1, 0});
            hub = &player->AddComponent<PlayerEventHandler>();
            handler = &player->AddComponent<PlayerInputHandler>();
            handler->m_meininput = Handle<meininput>(buttons);
            body = &player->AddComponent<CCDrivenController>();

            viewRoot = &Make("View Root", &player->GetTransform());
            viewRoot->GetTransform().SetLocalPosition({0, 1.6f, 0});
            viewRoot->AddComponent<RootHeightHandler>();
            lookRoot = &Make("Look Root", &viewRoot->GetTransform());
            holder = &Make("Camera Holder", &lookRoot->GetTransform());
            camera = &holder->AddComponent<FPCameraController>();
            camera->m_Player = Handle<PlayerEventHandler>(hub);
            Make(GameController::kWorldCameraName.data(), &holder->GetTransform()).AddComponent<Camera>();

            look = &player->AddComponent<MouseLook>();
            look->m_LookRoot = Handle<SceneObject>(lookRoot);
            look->m_PlayerRoot = Handle<SceneObject>(player);
        });
    }

    /// Steps until game time is strictly past the inventory's first guard (0.5 s).
    void PassInventoryGuard() {
        while (Time::Now() <= InventoryController::kStateChangeGuard + 0.001f) Frames();
    }
    Vector3 Feet() const { return player->GetTransform().Position(); }

    Input& input;
    VirtualInputDevice device;
    InputManager* manager = nullptr;
    InventoryController* inventory = nullptr;
    meininput* buttons = nullptr;
    SceneObject* player = nullptr;
    CharacterController* mover = nullptr;
    PlayerEventHandler* hub = nullptr;
    PlayerInputHandler* handler = nullptr;
    CCDrivenController* body = nullptr;
    MouseLook* look = nullptr;
    SceneObject* viewRoot = nullptr;
    SceneObject* lookRoot = nullptr;
    SceneObject* holder = nullptr;
    FPCameraController* camera = nullptr;
};

}  // namespace cw::test
