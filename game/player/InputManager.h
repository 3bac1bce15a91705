#pragma once
// A small named-input layer over the platform's input: axes and buttons by name, read from
// the configured input data. Lookups take the first entry of that name; a name the data
// does not hold reads as 0 or not pressed.
//
// `SetBlocked` is a debug hook: while the console or the free camera has the keyboard, every
// lookup reads as 0 or not pressed, so typing does not also walk and jump.

#include <memory>
#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"
#include "game/core/ET.h"
#include "game/player/InputData.h"

namespace cw {

class InputManager : public Component {
public:
    /// The configured data (shared: every clone of a template reads the same asset).
    std::shared_ptr<cw::InputData> m_InputData = std::make_shared<cw::InputData>();

    /// Provides itself to the engine (GameController::InputManager finds it).
    void Awake() override;

    cw::InputData& InputData() { return *m_InputData; }
    const cw::InputData& InputData() const { return *m_InputData; }

    /// Smoothed value of the named axis (an `Engine` axis reads the platform's smoothed value).
    float GetAxis(std::string_view name) const { return ReadAxis(name, false); }
    /// Raw value of the named axis.
    float GetAxisRaw(std::string_view name) const { return ReadAxis(name, true); }
    /// True while the named button's key is held.
    bool GetButton(std::string_view name) const;
    /// True in the frame the named button's key went down.
    bool GetButtonDown(std::string_view name) const;
    /// True in the frame the named button's key went up.
    bool GetButtonUp(std::string_view name) const;
    /// 1 while `key` is held, else 0.
    int GetKeyPress(KeyCode key) const;

    /// The first button named `name`, or null.
    const InputData::Button* FindButton(std::string_view name) const;
    /// The first axis named `name`, or null.
    const InputData::Axis* FindAxis(std::string_view name) const;

    /// Appends (no check for duplicate names).
    void AddAxis(const InputData::Axis& axis) { m_InputData->m_Axes.push_back(axis); }
    void AddButton(const InputData::Button& button) { m_InputData->m_Buttons.push_back(button); }
    /// `Buttons` empties the button list, `Axes` the axis list.
    void Clear(ET::InputMode mode);
    void ClearAll();
    /// The editor-time filler: desktop or mobile axes, or the default buttons.
    void SetupDefaults(ET::InputType inputType, ET::InputMode inputMode);
    /// Appends "Sprint", "Attack", "Jump", "Crouch" and "Reload" with their default keys.
    void AddDefaultButtons();

    /// While blocked every lookup reads as 0 / not pressed.
    void SetBlocked(bool blocked) { m_Blocked = blocked; }
    bool Blocked() const { return m_Blocked; }

private:
    float ReadAxis(std::string_view name, bool raw) const;

    bool m_Blocked = false;
};

}  // namespace cw
