#pragma once
// What every widget event carries: the event system that sent it.

namespace cw {

class EventSystem;
class SceneObject;

struct BaseEventData {
    /// The sender (null for events sent by hand).
    EventSystem* System = nullptr;

    /// The object currently selected in the sender (null when none or no sender).
    SceneObject* SelectedObject() const;
};

}  // namespace cw
