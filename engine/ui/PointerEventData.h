#pragma once
// The state of one pointer button that the event system hands to handlers. Positions are
// screen pixels (origin bottom-left, y up). Objects are handles, so an object destroyed
// during a gesture reads as none.

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/PointerButton.h"

namespace cw {

struct PointerEventData : BaseEventData {
    PointerButton Button = PointerButton::Left;
    /// Where the pointer is now.
    Vector2 Position;
    /// Movement since the previous frame.
    Vector2 Delta;
    /// Where the button went down.
    Vector2 PressPosition;
    /// Scroll wheel movement this frame.
    Vector2 ScrollDelta;
    /// The innermost object the pointer is over (the hit graphic's object).
    Handle<SceneObject> PointerEnter;
    /// The object that handled the press (or that handles clicks), while the button is down.
    Handle<SceneObject> PointerPress;
    /// The hit object at the press, whether or not it handled it.
    Handle<SceneObject> RawPointerPress;
    /// The previous PointerPress (for click counting).
    Handle<SceneObject> LastPress;
    /// The object that receives the drag events of this gesture.
    Handle<SceneObject> PointerDrag;
    /// The object under the pointer now; at release (pointer up, drop, end drag) the
    /// object the button was released over.
    Handle<SceneObject> PointerCurrentRaycast;
    /// The object under the pointer when the button went down.
    Handle<SceneObject> PointerPressRaycast;
    /// Objects the pointer is over, innermost first (the ones that got an enter event).
    std::vector<Handle<SceneObject>> Hovered;
    /// True while a release on the pressed object would count as a click.
    bool EligibleForClick = false;
    /// True between begin drag and end drag.
    bool Dragging = false;
    /// When false the drag starts on the first movement instead of after the threshold.
    bool UseDragThreshold = true;
    /// Presses in quick succession on the same object (1 for a single click).
    int ClickCount = 0;
    /// Unscaled time of the last press.
    float ClickTime = 0;

    /// True when the pointer moved this frame.
    bool IsPointerMoving() const { return Delta.SqrMagnitude() > 0; }
};

}  // namespace cw
