/*
 * Turns one pointer sample per frame into widget events. Process raycasts once, updates hover,
 * sends scroll, and then runs press, release and drag for each button in that order. Each button
 * keeps its gesture in its own m_data entry, while hover is worked out in entry 0 and copied to
 * the others. Handlers run in the middle of these steps and may destroy objects, so gesture state
 * is held in handles that are read again after handler calls.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UiTree.h"

namespace cw {

namespace {

// Presses on the same object within this many seconds count as a double (triple...) click.
constexpr float kMultiClickTime = 0.3f;

// Accepts null and returns null at the top of the tree, which ends the parent loops below.
SceneObject* ParentOf(SceneObject* o) {
    Transform* p = o ? o->GetTransform().Parent() : nullptr;
    return p ? &p->GameObject() : nullptr;
}

// The nearest object that is `a` or above it and also `b` or above it.
SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
    // Both walks include their starting object, so if `a` is the parent of `b` the result is `a`
    // itself. Objects in separate trees give null.
    for (SceneObject* x = a; x; x = ParentOf(x))
        for (SceneObject* y = b; y; y = ParentOf(y))
            if (x == y) return x;
    return nullptr;
}

}  // namespace

EventSystem::EventSystem() {
    for (int i = 0; i < kPointerButtonCount; ++i) {
        // The index of an entry equals its button's value, which PointerData and Process rely on.
        m_data[i].System = this;
        m_data[i].Button = static_cast<PointerButton>(i);
    }
}

EventSystem::~EventSystem() = default;

EventSystem* EventSystem::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetSystem<EventSystem>() : nullptr;
}

const PointerEventData& EventSystem::PointerData(PointerButton button) const {
    const int i = static_cast<int>(button);
    // A button value out of range falls back to the first entry.
    return m_data[i >= 0 && i < kPointerButtonCount ? i : 0];
}

bool EventSystem::IsPointerOverGameObject() const {
    return m_hit.Get() != nullptr;
}

std::vector<SceneObject*> EventSystem::RaycastAll(const Vector2& screenPoint) const {
    return UiTree::RaycastAll(screenPoint);
}

void EventSystem::SetSelectedGameObject(SceneObject* obj) {
    if (m_selecting) {
        Log::Warning("Attempting to select while already selecting an object.", obj ? obj->Name() : "");
        return;
    }
    SceneObject* old = m_selected.Get();
    if (obj == old) return;
    // Makes a nested call from a handler return at the check above, so the two events and the
    // assignment between them stay in step.
    m_selecting = true;
    BaseEventData data;
    data.System = this;
    ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(data); });
    // Changed between the two events: deselect handlers still see the old object as current,
    // select handlers already see the new one.
    m_selected = obj;
    ExecuteEvents::Execute<ISelectHandler>(obj, [&](ISelectHandler& h) { h.OnSelect(data); });
    m_selecting = false;
}

void EventSystem::OnSceneUnloading(Scene&) {
    // Handles to the unloaded objects go empty by themselves; forget the gestures too.
    for (auto& d : m_data) {
        d.PointerPress.Reset();
        d.RawPointerPress.Reset();
        d.PointerDrag.Reset();
        // Clearing the flags along with the handles means that a button still held across the
        // unload produces no click, drop or end drag when it goes up.
        d.Dragging = false;
        d.EligibleForClick = false;
    }
}

void EventSystem::Process() {
    PointerSource& source = m_source ? *m_source : static_cast<PointerSource&>(m_virtual);
    const Vector2 position = source.Position();
    // The first frame has no earlier position, so it reports no movement instead of a jump from
    // the origin.
    const Vector2 delta = m_hasLastPosition ? position - m_lastPosition : Vector2{};
    m_lastPosition = position;
    m_hasLastPosition = true;

    // The position was stored above even in this case, so turning events on again does not produce
    // one large delta.
    if (!m_pointerEvents) {
        m_hit.Reset();
        source.FrameProcessed();
        return;
    }

    SceneObject* hit = UiTree::Raycast(position);
    m_hit = hit;
    const float now = Time::UnscaledNow();

    for (auto& d : m_data) {
        d.Position = position;
        d.Delta = delta;
        d.PointerCurrentRaycast = hit;
        d.ScrollDelta = {};
    }

    // Enter and exit follow the pointer whatever the buttons do.
    PointerEventData& left = m_data[0];
    ProcessHover(left, hit);
    // Hover runs once for the pointer, so enter and exit are not repeated per button; the other
    // entries only receive the result.
    for (int i = 1; i < kPointerButtonCount; ++i) {
        m_data[i].PointerEnter = left.PointerEnter;
        m_data[i].Hovered = left.Hovered;
    }

    const Vector2 scroll = source.ScrollDelta();
    if (scroll.SqrMagnitude() > 0) {
        left.ScrollDelta = scroll;
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(left); });
    }

    for (int i = 0; i < kPointerButtonCount; ++i) {
        PointerEventData& d = m_data[i];
        const auto button = static_cast<PointerButton>(i);
        // Runs before the release, so a drag whose object stopped taking drag events gets no drop
        // or end drag this frame.
        ForgetLostDrag(d);
        // The object under the pointer may have changed during an earlier button's events.
        if (source.WentDown(button)) ProcessPress(d, d.PointerCurrentRaycast.Get(), now);
        // Press comes before release, so a button that goes down and up within one frame can still
        // click. Drag comes last: a release has already cleared PointerDrag, so no drag event
        // follows end drag.
        if (source.WentUp(button)) ProcessRelease(d, d.PointerCurrentRaycast.Get());
        ProcessDrag(d);
    }
    source.FrameProcessed();
}

void EventSystem::ProcessHover(PointerEventData& data, SceneObject* hit) {
    SceneObject* entered = data.PointerEnter.Get();
    // `entered` is also null when the hovered object was destroyed. Its parents may still be
    // listed in Hovered, so they get an exit here and, if they are under the new hit, a fresh
    // enter below.
    if (!hit || !entered) {
        // Leave everything that is still hovered, innermost first.
        const auto hovered = data.Hovered;
        // Emptied before the handlers run, which is why the loop goes over a copy.
        data.Hovered.clear();
        for (const auto& h : hovered)
            ExecuteEvents::Execute<IPointerExitHandler>(
                h.Get(), [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
        data.PointerEnter.Reset();
        if (!hit) return;
        entered = nullptr;
    }
    if (entered == hit) return;

    // Objects from the common root upwards stay hovered and get no event. Moving from child B to
    // child C of the same parent A sends exit to B and enter to C, and nothing to A.
    SceneObject* root = CommonRoot(entered, hit);
    for (SceneObject* t = entered; t && t != root; t = ParentOf(t)) {
        ExecuteEvents::Execute<IPointerExitHandler>(t,
                                                    [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
        data.Hovered.erase(
            std::remove_if(data.Hovered.begin(), data.Hovered.end(),
                           [t](const Handle<SceneObject>& h) { return h.Get() == t || h.IsEmpty(); }),
            data.Hovered.end());
    }
    // Set before the enter handlers run, so they already see the new object in the event data.
    data.PointerEnter = hit;
    // The path is collected before any enter handler runs, so a handler that moves objects in the
    // tree does not change who is entered.
    std::vector<SceneObject*> entering;
    for (SceneObject* t = hit; t && t != root; t = ParentOf(t)) entering.push_back(t);
    for (SceneObject* t : entering) {
        data.Hovered.emplace_back(t);
        ExecuteEvents::Execute<IPointerEnterHandler>(
            t, [&](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
    }
}

void EventSystem::DeselectIfSelectionChanged(SceneObject* hit) {
    // The search climbs the parents, so pressing a child of the selected object keeps the
    // selection. A press over nothing yields null and clears it.
    SceneObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(hit);
    if (selectHandler != m_selected.Get()) SetSelectedGameObject(nullptr);
}

void EventSystem::ProcessPress(PointerEventData& data, SceneObject* hit, float now) {
    data.EligibleForClick = true;
    data.Dragging = false;
    data.UseDragThreshold = true;
    data.PressPosition = data.Position;
    data.PointerPressRaycast = hit;

    // Must precede pointer down; afterwards it could undo a selection that a down handler has just
    // made.
    DeselectIfSelectionChanged(hit);

    SceneObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // Objects that only handle clicks still count as pressed, so the click can arrive.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);

    // The gap is measured from the previous press, not the first of the series. Presses on one
    // object at 0.0, 0.2 and 0.6 seconds count 1, 2 and 1, because the last gap is 0.4.
    if (pressed && pressed == data.LastPress.Get() && now - data.ClickTime < kMultiClickTime)
        ++data.ClickCount;
    else
        data.ClickCount = 1;
    data.ClickTime = now;
    data.PointerPress = pressed;
    data.RawPointerPress = hit;

    // The drag target is looked up separately from the pressed object, so a press on a child can
    // turn into a drag of its parent. This only notes the candidate; ProcessDrag starts the drag.
    data.PointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    if (SceneObject* drag = data.PointerDrag.Get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::ProcessRelease(PointerEventData& data, SceneObject* hit) {
    SceneObject* pressed = data.PointerPress.Get();
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });

    // Looked up from what is under the pointer now, so releasing over another object gives no
    // click.
    SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    pressed = data.PointerPress.Get();  // the up handler may have destroyed it
    if (pressed && pressed == clickHandler && data.EligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(
            pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    } else if (data.PointerDrag.Get() && data.Dragging) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(data); });
    }

    data.EligibleForClick = false;
    // ProcessPress compares against this for multiple clicks. It keeps its old value when no
    // living object was pressed.
    if (data.PointerPress.Get()) data.LastPress = data.PointerPress;
    data.PointerPress.Reset();
    data.RawPointerPress.Reset();

    // Dragging is still true while the end drag handler runs and is cleared afterwards. A press
    // that never became a drag skips this event.
    if (SceneObject* drag = data.PointerDrag.Get(); drag && data.Dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.Dragging = false;
    data.PointerDrag.Reset();
}

void EventSystem::ForgetLostDrag(PointerEventData& data) {
    // A candidate that has not started dragging is left alone.
    if (!data.Dragging) return;
    SceneObject* drag = data.PointerDrag.Get();
    if (drag && ExecuteEvents::HasHandler<IDragHandler>(*drag)) return;
    data.Dragging = false;
    data.PointerDrag.Reset();
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    SceneObject* drag = data.PointerDrag.Get();
    if (!drag || !data.IsPointerMoving()) return;

    if (!data.Dragging) {
        const float threshold = m_dragThreshold;
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 100 and
        // starts the drag, while (6, 7) gives 85 and does not.
        const bool far = (data.PressPosition - data.Position).SqrMagnitude() >= threshold * threshold;
        // A handler that cleared UseDragThreshold on the press gets its drag at the first
        // movement.
        if (data.UseDragThreshold && !far) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // Set after the handler returns, so OnBeginDrag still sees Dragging as false.
        data.Dragging = true;
    }
    // A drag ends the press of another object: it gets its pointer up and no click.
    SceneObject* pressed = data.PointerPress.Get();
    // When the pressed object is also the drag target it keeps its press, and its pointer up comes
    // with the release.
    if (pressed && pressed != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(pressed,
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.EligibleForClick = false;
        data.LastPress = data.PointerPress;
        data.PointerPress.Reset();
        data.RawPointerPress.Reset();
    }
    // Read again because the begin drag or pointer up handlers may have destroyed the target.
    if ((drag = data.PointerDrag.Get()))
        ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

}  // namespace cw
