#pragma once
// Interfaces a component implements to receive widget events. The event system finds them
// by dynamic_cast on the components of the target object and, for pointer presses, clicks,
// drags, drops and scrolls, bubbles up to the first parent that has an active, enabled
// handler. Enter and exit go to every object the pointer enters or leaves.

#include "engine/ui/BaseEventData.h"
#include "engine/ui/PointerEventData.h"

namespace cw {

#define CW_UI_HANDLER(Name, Method, Data)        \
    class Name {                                 \
    public:                                      \
        virtual ~Name() = default;               \
        virtual void Method(Data eventData) = 0; \
    };

/// The pointer entered the object's rectangle (or one of its children's).
CW_UI_HANDLER(IPointerEnterHandler, OnPointerEnter, const PointerEventData&)
/// The pointer left it.
CW_UI_HANDLER(IPointerExitHandler, OnPointerExit, const PointerEventData&)
/// A button went down over it.
CW_UI_HANDLER(IPointerDownHandler, OnPointerDown, const PointerEventData&)
/// A button that went down over it went up (wherever the pointer is now).
CW_UI_HANDLER(IPointerUpHandler, OnPointerUp, const PointerEventData&)
/// A button went down and up over it without a drag in between.
CW_UI_HANDLER(IPointerClickHandler, OnPointerClick, const PointerEventData&)
/// A drag may start on it: the handler may turn off the drag threshold.
CW_UI_HANDLER(IInitializePotentialDragHandler, OnInitializePotentialDrag, PointerEventData&)
/// The pointer moved past the drag threshold with the button down.
CW_UI_HANDLER(IBeginDragHandler, OnBeginDrag, const PointerEventData&)
/// Every frame the pointer moves during a drag.
CW_UI_HANDLER(IDragHandler, OnDrag, const PointerEventData&)
/// The button went up at the end of a drag; PointerCurrentRaycast names what is under it.
CW_UI_HANDLER(IEndDragHandler, OnEndDrag, const PointerEventData&)
/// A drag ended over it (sent before end drag).
CW_UI_HANDLER(IDropHandler, OnDrop, const PointerEventData&)
/// The scroll wheel moved over it.
CW_UI_HANDLER(IScrollHandler, OnScroll, const PointerEventData&)
/// It became the selected object.
CW_UI_HANDLER(ISelectHandler, OnSelect, const BaseEventData&)
/// It stopped being the selected object.
CW_UI_HANDLER(IDeselectHandler, OnDeselect, const BaseEventData&)

#undef CW_UI_HANDLER

}  // namespace cw
