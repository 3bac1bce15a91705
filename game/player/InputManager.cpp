/*
 * Answers input questions by name, using a shared list of buttons and axes. A lookup first checks
 * the block flag, then scans the list for the name, and then asks the platform about the keys or
 * axis it found. The setup and clear methods edit that same shared data, so their effect reaches
 * every manager holding it.
 */
#include "game/player/InputManager.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/input/Joystick.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace cw {

void InputManager::Awake() {
    GameObject().GetScene().GetEngine().GetServices().ProvideFirst(*this);
}

namespace {

// Mobile movement stick travel, in pixels.
constexpr float kDefaultStickRange = 48;

// What a button is asked about: held, went down or went up this frame.
template <class Query>
bool AskButton(const InputData::Button* button, Query query) {
    // Takes the null that FindButton returns for an unknown name. The second key is queried just
    // when one is set, so None is not asked about in its place.
    if (!button) return false;
    return query(button->m_Key) || (button->m_AlternateKey != KeyCode::None && query(button->m_AlternateKey));
}

}  // namespace

// A linear scan; m_InputData must not be null. The pointer refers to an element of the vector, so
// adding or clearing buttons can leave it dangling.
const InputData::Button* InputManager::FindButton(std::string_view name) const {
    for (const InputData::Button& b : m_InputData->m_Buttons)
        if (b.m_ButtonName == name) return &b;
    return nullptr;
}

const InputData::Axis* InputManager::FindAxis(std::string_view name) const {
    for (const InputData::Axis& a : m_InputData->m_Axes)
        if (a.m_AxisName == name) return &a;
    return nullptr;
}

float InputManager::ReadAxis(std::string_view name, bool raw) const {
    // Being blocked is handled like an unknown name, so both end in 0.
    const InputData::Axis* axis = m_Blocked ? nullptr : FindAxis(name);
    if (!axis) return 0;
    float value = 0;
    if (axis->m_AxisType == ET::StandaloneAxisType::Engine) {
        // The platform's own axes are never clamped here, whatever m_Normalize says.
        return raw ? Input::GetAxisRaw(axis->m_EngineAxisName) : Input::GetAxis(axis->m_EngineAxisName);
    }
    // Each key counts 0 or 1: the positive key alone gives 1, the negative alone -1, and both
    // together cancel to 0. The raw flag makes no difference on this path.
    value += static_cast<float>(GetKeyPress(axis->m_PositiveKey) - GetKeyPress(axis->m_NegativeKey));
    if (axis->m_Normalize) value = std::clamp(value, -1.0f, 1.0f);
    return value;
}

bool InputManager::GetButton(std::string_view name) const {
    return !m_Blocked && AskButton(FindButton(name), [](KeyCode k) { return Input::GetKey(k); });
}

bool InputManager::GetButtonDown(std::string_view name) const {
    return !m_Blocked && AskButton(FindButton(name), [](KeyCode k) { return Input::GetKeyDown(k); });
}

bool InputManager::GetButtonUp(std::string_view name) const {
    // Each key is asked on its own, so with both keys of a button down, releasing one already
    // reads as up.
    return !m_Blocked && AskButton(FindButton(name), [](KeyCode k) { return Input::GetKeyUp(k); });
}

// Takes a key instead of a name, so it checks the block itself. The int result lets ReadAxis
// subtract two keys.
int InputManager::GetKeyPress(KeyCode key) const {
    return !m_Blocked && Input::GetKey(key) ? 1 : 0;
}

void InputManager::Clear(ET::InputMode mode) {
    if (mode == ET::InputMode::Buttons) m_InputData->m_Buttons.clear();
    if (mode == ET::InputMode::Axes) m_InputData->m_Axes.clear();
}

void InputManager::ClearAll() {
    m_InputData->m_Buttons.clear();
    m_InputData->m_Axes.clear();
}

// Appends without clearing first: a second run leaves duplicates, of which lookups use the first.
// Call Clear beforehand to start over. Other input types or modes change nothing.
void InputManager::SetupDefaults(ET::InputType inputType, ET::InputMode inputMode) {
    using AxisType = ET::StandaloneAxisType;
    if (inputType != ET::InputType::Standalone && inputType != ET::InputType::Mobile) return;
    if (inputMode == ET::InputMode::Buttons) {
        // Desktop and mobile get the same buttons; the input type matters for the axes alone.
        AddDefaultButtons();
        return;
    }
    if (inputMode != ET::InputMode::Axes) return;
    if (inputType == ET::InputType::Standalone) {
        AddAxis(InputData::Axis("Horizontal Axis", AxisType::Engine, std::string("Horizontal")));
        AddAxis(InputData::Axis("Vertical Axis", AxisType::Engine, std::string("Vertical")));
        AddAxis(InputData::Axis("Mouse X", AxisType::Engine, std::string("Mouse X")));
        AddAxis(InputData::Axis("Mouse Y", AxisType::Engine, std::string("Mouse Y")));
    } else {
        AddAxis(InputData::Axis("Movement Axis", AxisType::Custom,
                                std::make_shared<Joystick>(kDefaultStickRange)));
    }
}

void InputManager::AddDefaultButtons() {
    AddButton(InputData::Button("Sprint", KeyCode::LeftShift));
    AddButton(InputData::Button("Attack", KeyCode::Mouse0));
    AddButton(InputData::Button("Jump", KeyCode::Space));
    AddButton(InputData::Button("Crouch", KeyCode::C));
    AddButton(InputData::Button("Reload", KeyCode::R));
}

}  // namespace cw
