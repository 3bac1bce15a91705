// Pointer, drag and selection events reach the right handlers in the right order.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTree.h"
#include "tests/engine/ui/UiFixture.h"

namespace cw::test {
namespace {

using Journal = std::vector<std::string>;

// Writes "<object>:<event>" for every event it receives.
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler,
                 public ISelectHandler,
                 public IDeselectHandler {
public:
    // Keeps a pointer to a journal that several recorders share, so the order of events between
    // different widgets can be checked.
    explicit Recorder(Journal& journal) : m_journal(&journal) {}
    void OnPointerEnter(const PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(const PointerEventData&) override { Note("Exit"); }
    void OnPointerDown(const PointerEventData&) override { Note("Down"); }
    void OnPointerUp(const PointerEventData&) override { Note("Up"); }
    void OnPointerClick(const PointerEventData& d) override {
        Note("Click");
        lastClickCount = d.ClickCount;
    }
    void OnBeginDrag(const PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(const PointerEventData&) override { Note("Drag"); }
    void OnEndDrag(const PointerEventData& d) override {
        // Get() gives null when nothing lies under the pointer, which is noted as "none".
        SceneObject* under = d.PointerCurrentRaycast.Get();
        Note("EndDrag@" + (under ? under->Name() : std::string("none")));
    }
    void OnDrop(const PointerEventData&) override { Note("Drop"); }
    void OnSelect(const BaseEventData&) override { Note("Select"); }
    void OnDeselect(const BaseEventData&) override { Note("Deselect"); }

    int lastClickCount = 0;

private:
    void Note(const std::string& what) { m_journal->push_back(Name() + ":" + what); }
    Journal* m_journal;
};

// Selectable that also writes its selection events.
class RecordingSelectable : public Selectable {
public:
    explicit RecordingSelectable(Journal& journal) : m_journal(&journal) {}
    void OnSelect(const BaseEventData& d) override {
        // The base class runs first so that the widget changes state like an ordinary Selectable;
        // the override only adds the note.
        Selectable::OnSelect(d);
        m_journal->push_back(Name() + ":Select");
    }
    void OnDeselect(const BaseEventData& d) override {
        Selectable::OnDeselect(d);
        m_journal->push_back(Name() + ":Deselect");
    }

private:
    Journal* m_journal;
};

class Events : public UiFixture {
protected:
    /// The journal without enter/exit lines.
    Journal Presses() const {
        // Enter and exit lines depend on where the pointer travels, so the press and drag tests
        // filter them out and compare the rest exactly.
        Journal out;
        for (const auto& line : journal)
            if (line.find(":Enter") == std::string::npos && line.find(":Exit") == std::string::npos)
                out.push_back(line);
        return out;
    }
    SceneObject& Recorded(const char* name, Vector2 pos, Vector2 size, Transform* parent = nullptr) {
        // The position is relative to the parent when there is one: (10, 10) inside a panel at
        // (100, 100) is (110, 110) on screen.
        SceneObject& w = Widget(name, parent, pos, size);
        w.AddComponent<Recorder>(journal);
        return w;
    }
    Journal journal;
};

TEST_F(Events, PressAndReleaseOnTheSameWidgetGiveDownUpClick) {
    Recorded("a", {100, 100}, {100, 100});
    Click({150, 150});
    EXPECT_EQ(Presses(), (Journal{"a:Down", "a:Up", "a:Click"}));

    // Press and release inside one frame is a click too.
    journal.clear();
    // The three calls are made before a frame runs, so the event system has to work through the
    // whole gesture in one update.
    Pointer().MoveTo({150, 150});
    Pointer().Press();
    Pointer().Release();
    Frames(1);
    EXPECT_EQ(Presses(), (Journal{"a:Down", "a:Up", "a:Click"}));
}

TEST_F(Events, ReleasingElsewhereGivesUpToThePressedWidgetAndNoClick) {
    Recorded("a", {100, 100}, {100, 100});
    Recorded("b", {300, 100}, {100, 100});
    Press({150, 150});
    // Jump to "b" and let go in the same frame: the release comes before any drag starts.
    Release({350, 150});
    // The up event belongs to the widget that took the press, not to the one under the pointer,
    // and "b" hears nothing of a press it did not get.
    EXPECT_EQ(Presses(), (Journal{"a:Down", "a:Up"}));
}

TEST_F(Events, DragGivesBeginDragsAndEndNamingTheWidgetUnderThePointer) {
    Recorded("slot1", {100, 100}, {50, 50});
    Recorded("slot2", {300, 100}, {50, 50});
    Drag({120, 120}, {320, 120}, 4);
    // The drag is made in four moves, giving four Drag lines, with BeginDrag just before the
    // first. On release the order is Up, then Drop on the target, then EndDrag on the source, so
    // the source ends its drag after the target has received the drop.
    const Journal expected{"slot1:Down", "slot1:BeginDrag", "slot1:Drag", "slot1:Drag",         "slot1:Drag",
                           "slot1:Drag", "slot1:Up",        "slot2:Drop", "slot1:EndDrag@slot2"};
    EXPECT_EQ(Presses(), expected);

    // Released over nothing: end drag names none and nobody gets a drop.
    journal.clear();
    Drag({120, 120}, {600, 500}, 2);
    EXPECT_EQ(Presses().back(), "slot1:EndDrag@none");
    for (const auto& line : Presses()) EXPECT_EQ(line.find("Drop"), std::string::npos) << line;
}

TEST_F(Events, ADragWhoseObjectWasDeactivatedIsOverEvenIfItComesBack) {
    SceneObject& slot1 = Recorded("slot1", {100, 100}, {50, 50});
    Recorded("slot2", {300, 100}, {50, 50});
    Press({120, 120});
    // Moving 50 pixels goes past the drag threshold. The assertion below makes sure a drag is
    // really running before it is cut off.
    MoveTo({170, 120});
    MoveTo({220, 120});
    ASSERT_EQ(Presses().back(), "slot1:Drag");
    slot1.SetActive(false);
    // The pointer moves while the object is inactive, so the event system runs without its drag
    // target before the object returns.
    MoveTo({270, 120});
    slot1.SetActive(true);  // back while the button is still held
    // Cleared here so that the checks below see only what happens after the object came back.
    journal.clear();
    MoveTo({300, 120});
    // Released over slot2, where a drag still alive would have produced a drop.
    Release({320, 120});
    for (const auto& line : Presses()) {
        EXPECT_EQ(line.find("Drag"), std::string::npos) << line << ": no drag events without a begin";
        EXPECT_EQ(line.find("Drop"), std::string::npos) << line << ": the cancelled drag drops nothing";
    }

    // The next gesture starts cleanly.
    journal.clear();
    // A full drag that ends normally shows that no state of the cancelled one is left behind.
    Drag({120, 120}, {320, 120}, 4);
    EXPECT_EQ(Presses().back(), "slot1:EndDrag@slot2");
}

TEST_F(Events, SmallMovesBelowTheThresholdStillClick) {
    Recorded("a", {100, 100}, {100, 100});
    Press({150, 150});
    // The pointer moves by (5, 3), about 5.8 pixels, which is not enough to start a drag and so
    // does not cost the click.
    MoveTo({155, 153});
    Release({155, 153});
    EXPECT_EQ(Presses(), (Journal{"a:Down", "a:Up", "a:Click"}));
}

TEST_F(Events, EventsBubbleToTheFirstParentThatHandlesThem) {
    SceneObject& slot = Recorded("slot", {100, 100}, {100, 100});
    Widget("icon", &slot.GetTransform(), {10, 10}, {30, 30});  // an image with no handler
    Click({120, 120});
    EXPECT_EQ(Presses(), (Journal{"slot:Down", "slot:Up", "slot:Click"}));
    // Two different answers are kept: the object under the pointer is the image that was hit,
    // while the last press names the parent that handled it.
    EXPECT_EQ(events->ObjectUnderPointer()->Name(), "icon");
    EXPECT_EQ(events->PointerData(PointerButton::Left).LastPress.Get(), &slot);
}

TEST_F(Events, EnterAndExitFollowThePointerThroughTheHierarchy) {
    SceneObject& panel = Recorded("panel", {100, 100}, {300, 300});
    // Covers (110, 110) to (160, 160) on screen, so the second move lands on the button and the
    // others do not.
    Recorded("button", {10, 10}, {50, 50}, &panel.GetTransform());
    MoveTo({300, 300});
    MoveTo({120, 120});
    MoveTo({300, 300});
    MoveTo({700, 500});
    // Moving onto the button gives no exit for the panel, because the pointer is still inside its
    // hierarchy. For the same reason, going back to the panel gives only the button's exit and no
    // second panel enter.
    EXPECT_EQ(journal, (Journal{"panel:Enter", "button:Enter", "button:Exit", "panel:Exit"}));
    EXPECT_FALSE(events->IsPointerOverGameObject());
    MoveTo({300, 300});
    EXPECT_TRUE(events->IsPointerOverGameObject());
}

TEST_F(Events, PressingASelectableSelectsItAndTheOldOneIsDeselectedFirst) {
    SceneObject& a = Widget("a", {100, 100}, {50, 50});
    a.AddComponent<RecordingSelectable>(journal);
    SceneObject& b = Widget("b", {300, 100}, {50, 50});
    b.AddComponent<RecordingSelectable>(journal);

    Click({120, 120});
    EXPECT_EQ(events->CurrentSelectedGameObject(), &a);
    Click({320, 120});
    EXPECT_EQ(events->CurrentSelectedGameObject(), &b);
    // The old widget lets go before the new one is told, so the two are never both selected.
    EXPECT_EQ(journal, (Journal{"a:Select", "a:Deselect", "b:Select"}));

    // Pressing the selected one again changes nothing; pressing empty space clears it.
    journal.clear();
    Click({320, 120});
    EXPECT_TRUE(journal.empty());
    Click({600, 500});
    EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr);
    EXPECT_EQ(journal, (Journal{"b:Deselect"}));

    // A selectable that is not interactable (through a canvas group) is not selected.
    a.AddComponent<CanvasGroup>().SetInteractable(false);
    Click({120, 120});
    EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr);
    EXPECT_EQ(a.GetComponent<Selectable>()->CurrentSelectionState(), Selectable::SelectionState::Disabled);
}

TEST_F(Events, SetSelectedFromCodeAndDestroyedSelectionReadAsNone) {
    SceneObject& a = Widget("a", {100, 100}, {50, 50});
    a.AddComponent<RecordingSelectable>(journal);
    events->SetSelectedGameObject(&a);
    EXPECT_EQ(journal, (Journal{"a:Select"}));
    events->SetSelectedGameObject(nullptr);
    EXPECT_EQ(journal, (Journal{"a:Select", "a:Deselect"}));
    events->SetSelectedGameObject(&a);
    // Destruction waits for the end of the frame, so a frame has to run. Afterwards the selection
    // must read as none and not as a pointer to the dead object.
    engine->Destroy(&a);
    Frames(1);
    EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr);
}

// Selecting from inside a deselect handler would recurse: it is refused with a warning.
class Reselector : public Selectable {
public:
    void OnDeselect(const BaseEventData& d) override {
        Selectable::OnDeselect(d);
        // Asks for its own object back while the change away from it is still under way, which is
        // the nested call the event system refuses.
        if (d.System) d.System->SetSelectedGameObject(&GameObject());
    }
};

TEST_F(Events, SelectingInsideASelectionChangeIsRefused) {
    SceneObject& a = Widget("a", {100, 100}, {50, 50});
    a.AddComponent<Reselector>();
    events->SetSelectedGameObject(&a);
    events->SetSelectedGameObject(nullptr);
    // The outer request wins: the selection ends up empty as asked, and the nested request leaves
    // just a warning.
    EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Attempting to select while already selecting an object."));
}

TEST_F(Events, ButtonClicksOnlyWhenInteractableAndCountsQuickClicks) {
    SceneObject& obj = Widget("ok", {100, 100}, {100, 40});
    auto& button = obj.AddComponent<Button>();
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });
    Click({150, 120});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events->PointerData(PointerButton::Left).ClickCount, 1);
    Click({150, 120});
    // The second click follows at once in the same place, so it counts as the second of a series.
    EXPECT_EQ(events->PointerData(PointerButton::Left).ClickCount, 2);

    button.SetInteractable(false);
    Click({150, 120});
    // Still 2, the number reached before the button was disabled.
    EXPECT_EQ(clicks, 2);
    // Enabled again so that the right-button check below cannot pass merely because the button is
    // disabled.
    button.SetInteractable(true);

    // The right button does not click a button.
    Pointer().MoveTo({150, 120});
    Pointer().Press(PointerButton::Right);
    Frames(1);
    Pointer().Release(PointerButton::Right);
    Frames(1);
    EXPECT_EQ(clicks, 2);
}

// Destroys its own object when clicked, and throws on pointer down.
class Fragile : public Component, public IPointerDownHandler, public IPointerClickHandler {
public:
    // The exception is caught and logged by the event system, and the gesture goes on: the click
    // handler below still runs.
    void OnPointerDown(const PointerEventData&) override { throw std::runtime_error("boom"); }
    // Destroys the object whose handler is running, so the dispatcher must cope with a target that
    // is on its way out.
    void OnPointerClick(const PointerEventData&) override { Destroy(&GameObject()); }
};

TEST_F(Events, HandlersMayThrowOrDestroyTheirObjectWithoutHarm) {
    SceneObject& w = Widget("fragile", {100, 100}, {50, 50});
    w.AddComponent<Fragile>();
    Click({120, 120});
    EXPECT_TRUE(log.ContainsSubstring("boom"));
    // Nothing is hit any more, which shows that the click arrived although the down handler had
    // thrown.
    EXPECT_EQ(UiTree::Raycast({120, 120}), nullptr);
    Click({120, 120});  // nothing left to hit, nothing to crash on
    EXPECT_EQ(events->PointerData(PointerButton::Left).PointerPress.Get(), nullptr);
}

TEST_F(Events, WidgetsBuiltFromATemplateReceiveEvents) {
    int clicks = 0;
    // The function runs when the template is instantiated, not here. It refers to clicks by
    // reference, so that variable must outlive the objects' use of it.
    engine->RegisterTemplate("OkButton", [&](SceneObject& root) {
        root.AddComponent<RectTransform>().Set({0, 0}, {0, 0}, {0, 0}, {80, 30}, {200, 200});
        root.AddComponent<Image>();
        root.AddComponent<Button>().OnClick().AddListener([&] { ++clicks; });
    });
    engine->Instantiate("OkButton", {}, {}, &canvas->GetTransform());
    Frames(1);
    Click({210, 210});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Events, ToggleFlipsOnClickAndShowsItsCheckMark) {
    SceneObject& obj = Widget("toggle", {100, 100}, {30, 30});
    // The check mark covers (105, 105) to (125, 125), so the clicks at (110, 110) hit it first and
    // reach the toggle as its parent.
    SceneObject& check = Widget("check", &obj.GetTransform(), {5, 5}, {20, 20});
    auto& toggle = obj.AddComponent<Toggle>();
    toggle.SetCheckGraphic(check.GetComponent<Image>());
    std::vector<bool> changes;
    toggle.OnValueChanged().AddListener([&](bool on) { changes.push_back(on); });
    // The toggle starts off, so handing it the graphic has already hidden the check mark.
    EXPECT_FALSE(check.GetComponent<Image>()->Enabled());
    Click({110, 110});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(check.GetComponent<Image>()->Enabled());
    toggle.SetIsOn(true);  // no change, no notification
    Click({110, 110});
    // Two entries for two clicks; the SetIsOn(true) between them found the toggle already on.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(Events, SliderFollowsThePointerAtOnceAndClampsToItsRange) {
    SceneObject& obj = Widget("slider", {100, 100}, {200, 20});
    auto& slider = obj.AddComponent<Slider>();
    slider.SetRange(0, 10);
    SceneObject& fill = Make("fill", &obj.GetTransform());
    slider.SetFillRect(&fill.AddComponent<RectTransform>());
    std::vector<float> values;
    slider.OnValueChanged().AddListener([&](float v) { values.push_back(v); });

    // 50 pixels into a width of 200 is a quarter of the range 0 to 10, so the press alone sets
    // 2.5.
    Press({150, 110});
    EXPECT_FLOAT_EQ(slider.Value(), 2.5f);
    MoveTo({152, 110});  // below the drag threshold, but a slider drags from the first pixel
    EXPECT_FLOAT_EQ(slider.Value(), 2.6f);
    // Far past the right end: 400 / 200 would give 20, which is limited to the maximum of 10.
    MoveTo({500, 110});
    Release({500, 110});
    EXPECT_FLOAT_EQ(slider.Value(), 10.0f);
    // The press and the two moves each changed the value. The release at the same place did not,
    // so it sends no notification.
    EXPECT_EQ(values.size(), 3u);
    // The fill's right anchor follows the value as a fraction of the range, 10 / 10 = 1.
    EXPECT_FLOAT_EQ(fill.GetComponent<RectTransform>()->AnchorMax().x, 1.0f);

    slider.SetWholeNumbers(true);
    // With whole numbers on, a value set from code is rounded as well: 3.4 becomes 3.
    slider.SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider.Value(), 3.0f);
}

}  // namespace
}  // namespace cw::test
