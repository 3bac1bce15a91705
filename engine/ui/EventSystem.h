#pragma once
// Turns pointer input into widget events, once per frame in PreUpdate: enter and exit as the
// pointer moves; down, up and click; begin drag, drag, drop and end drag; scroll; and the
// current selection with select and deselect. The object under the pointer is the topmost
// hit graphic (UiTree). Each button has its own gesture state.
//
// A press first clears the selection when the pressed object is not the selected one's
// select handler, then sends pointer down (a selectable selects itself there). A release
// sends pointer up to the pressed object, click when it is still the object that handles
// clicks under the pointer, or drop to the object under the pointer after a drag, and then
// end drag. A drag begins once the pointer has moved DragThreshold pixels from the press.
// A drag whose object stops taking drag events (deactivated, disabled or destroyed) is
// over for it: it gets no further drag or end drag, also if it comes back while the button
// is still held, and the release sends no drop. Its handlers learn of it through OnDisable.
//
// Add it with `engine.AddSystem<EventSystem>()`. Without another pointer source it reads its
// own VirtualPointer, which tests and input scripts drive.

#include <array>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/VirtualPointer.h"

namespace cw {

class EventSystem : public EngineSystem {
public:
    EventSystem();
    ~EventSystem() override;

    /// The event system of the current engine, or null.
    static EventSystem* Current();

    // --- pointer source ---
    /// Reads the pointer from `source` (not owned; null goes back to the virtual pointer).
    void SetPointerSource(PointerSource* source) { m_source = source; }
    /// The built-in pointer that code drives.
    VirtualPointer& Pointer() { return m_virtual; }
    /// Pixels the pointer must move from the press before a drag begins (default 10).
    float DragThreshold() const { return m_dragThreshold; }
    void SetDragThreshold(float pixels) { m_dragThreshold = pixels < 0 ? 0 : pixels; }
    /// Stops sending pointer events (selection still works); default on.
    void SetPointerEventsEnabled(bool on) { m_pointerEvents = on; }

    // --- selection ---
    /// The selected object, or null.
    SceneObject* CurrentSelectedGameObject() const { return m_selected.Get(); }
    /// Makes `obj` the selected object (null: none): the old one gets deselect first, then
    /// the new one select. Selecting the selected object does nothing; a call made from
    /// inside a select or deselect handler is refused with a warning.
    void SetSelectedGameObject(SceneObject* obj);
    /// True while the selection is being changed (inside select/deselect handlers).
    bool AlreadySelecting() const { return m_selecting; }

    // --- pointer queries ---
    /// True when the pointer was over a hit widget at the last processed frame.
    bool IsPointerOverGameObject() const;
    /// The innermost object under the pointer at the last processed frame, or null.
    SceneObject* ObjectUnderPointer() const { return m_hit.Get(); }
    /// Hit objects at a screen point, topmost first.
    std::vector<SceneObject*> RaycastAll(const Vector2& screenPoint) const;
    /// The state of one button's gesture.
    const PointerEventData& PointerData(PointerButton button) const;

    /// Processes one frame of pointer input now (PreUpdate calls it).
    void Process();

    void PreUpdate() override { Process(); }
    void OnSceneUnloading(Scene& scene) override;

private:
    void ProcessPress(PointerEventData& data, SceneObject* hit, float now);
    void ProcessRelease(PointerEventData& data, SceneObject* hit);
    void ProcessDrag(PointerEventData& data);
    /// Forgets a running drag whose object no longer takes drag events.
    void ForgetLostDrag(PointerEventData& data);
    void ProcessHover(PointerEventData& data, SceneObject* hit);
    void DeselectIfSelectionChanged(SceneObject* hit);

    VirtualPointer m_virtual;
    PointerSource* m_source = nullptr;
    std::array<PointerEventData, kPointerButtonCount> m_data;
    Handle<SceneObject> m_selected;
    Handle<SceneObject> m_hit;
    Vector2 m_lastPosition{0, 0};
    bool m_hasLastPosition = false;
    bool m_selecting = false;
    bool m_pointerEvents = true;
    float m_dragThreshold = 10;
};

}  // namespace cw
