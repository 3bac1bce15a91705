#pragma once
// The configured input data: named buttons and named axes, and whether the game runs with
// desktop or on-screen (mobile) controls. Button and Axis are nested (InputData::Button),
// since the engine's interface has a Button widget of its own. The game's data comes from content
// (input.json); InputManager::SetupDefaults is the editor-time filler of the original tool.

#include <memory>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "game/core/ET.h"

namespace cw {

class ButtonHandler;
class Joystick;

struct InputData {
    /// A named button backed by a key code (mouse buttons are keys too).
    struct Button {
        explicit Button(std::string name) : m_ButtonName(std::move(name)) {}
        Button(std::string name, KeyCode key) : m_ButtonName(std::move(name)), m_Key(key) {}
        /// A button backed by the key of an on-screen button.
        Button(std::string name, const ButtonHandler& handler);

        const std::string& Name() const { return m_ButtonName; }
        KeyCode Key() const { return m_Key; }

        std::string m_ButtonName;
        KeyCode m_Key = KeyCode::None;
        /// A second key that works like the first (Tab and I both open the inventory);
        /// None when there is none.
        KeyCode m_AlternateKey = KeyCode::None;
    };

    /// A named axis: a platform axis read by name (`Engine`), or two keys (`Custom`).
    struct Axis {
        Axis(std::string name, ET::StandaloneAxisType type) : m_AxisName(std::move(name)), m_AxisType(type) {}
        /// An axis bound to an on-screen stick.
        Axis(std::string name, ET::StandaloneAxisType type, std::shared_ptr<Joystick> joystick)
            : m_AxisName(std::move(name)), m_AxisType(type), m_Joystick(std::move(joystick)) {}
        Axis(std::string name, ET::StandaloneAxisType type, std::string engineAxisName)
            : m_AxisName(std::move(name)), m_AxisType(type), m_EngineAxisName(std::move(engineAxisName)) {}
        Axis(std::string name, ET::StandaloneAxisType type, KeyCode positiveKey, KeyCode negativeKey,
             std::string engineAxisName)
            : m_AxisName(std::move(name)),
              m_AxisType(type),
              m_EngineAxisName(std::move(engineAxisName)),
              m_PositiveKey(positiveKey),
              m_NegativeKey(negativeKey) {}

        const std::string& AxisName() const { return m_AxisName; }

        std::string m_AxisName;
        bool m_Normalize = false;
        ET::StandaloneAxisType m_AxisType = ET::StandaloneAxisType::Engine;
        std::string m_EngineAxisName;
        KeyCode m_PositiveKey = KeyCode::None;
        KeyCode m_NegativeKey = KeyCode::None;
        std::shared_ptr<Joystick> m_Joystick;
    };

    ET::InputType m_InputType = ET::InputType::Standalone;
    std::vector<Button> m_Buttons;
    std::vector<Axis> m_Axes;
};

}  // namespace cw
