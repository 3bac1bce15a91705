/*
 * Forwards each pointer query straight to the static Input functions and keeps no state of its
 * own.
 */
#include "engine/ui/InputPointerSource.h"

#include "engine/input/Input.h"

namespace cw {

Vector2 InputPointerSource::Position() const {
    return Input::MousePosition();
}
bool InputPointerSource::IsHeld(PointerButton button) const {
    // The cast relies on the PointerButton values 0 to 2 being the button numbers Input expects.
    return Input::GetMouseButton(static_cast<int>(button));
}
bool InputPointerSource::WentDown(PointerButton button) const {
    return Input::GetMouseButtonDown(static_cast<int>(button));
}
bool InputPointerSource::WentUp(PointerButton button) const {
    return Input::GetMouseButtonUp(static_cast<int>(button));
}
Vector2 InputPointerSource::ScrollDelta() const {
    return Input::MouseScrollDelta();
}

}  // namespace cw
