/*
 * Lets the player move and resize the touch controls while the game is paused, and keeps the
 * result in the preferences. Begin disables the controls, hides the pause page and shows the
 * editor's bar; Update then turns drags into anchors, and End stores the layout and puts
 * everything back. Edits go straight into the layout of the live TouchControls, and Place carries
 * them over to the rectangles. TouchLayoutStore writes that layout as comma-separated numbers and
 * reads it back over an existing one.
 */
#include "content/shell/TouchLayoutEditor.h"

#include <algorithm>
#include <vector>

#include "content/player/TouchControls.h"
#include "content/shell/ShellScreens.h"
#include "content/ui/WidgetParts.h"
#include "engine/core/Display.h"
#include "engine/core/NumberText.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/PauseMenu.h"

namespace cw {

namespace {
// Works all or nothing: "0.2,0.3,120" gives three numbers, but one unreadable part gives an empty
// list, so callers need only check the count. The loop also runs when `start` equals the length,
// so the part after a trailing comma is checked too.
std::vector<float> Numbers(const std::string& text) {
    std::vector<float> numbers;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        float value = 0;
        if (!TryParseFloat(std::string_view(text).substr(start, end - start), value)) return {};
        numbers.push_back(value);
        start = end + 1;
    }
    return numbers;
}

// A value that is not a number fails both comparisons and is rejected as well.
bool OnScreen(float share) {
    return share >= 0 && share <= 1;
}

std::string ButtonKey(const TouchButtonLayout& b) {
    return std::string(TouchLayoutStore::kButtonPrefix) + b.input;
}
}  // namespace

// Overwrites only what has a complete and valid entry; anything else keeps the value already in
// `layout`. A position off the screen discards the whole entry, while a size out of range is
// merely clamped.
void TouchLayoutStore::Apply(TouchLayout& layout) {
    const KeyValueStore& store = Prefs();
    const std::vector<float> stick = Numbers(store.GetString(kStickKey));
    if (stick.size() == 2 && OnScreen(stick[0]) && OnScreen(stick[1]))
        layout.stickAnchor = {stick[0], stick[1]};
    for (TouchButtonLayout& b : layout.buttons) {
        const std::vector<float> n = Numbers(store.GetString(ButtonKey(b)));
        if (n.size() != 3 || !OnScreen(n[0]) || !OnScreen(n[1])) continue;
        b.anchor = {n[0], n[1]};
        b.size = std::clamp(n[2], kMinSize, kMaxSize);
    }
}

void TouchLayoutStore::Store(const TouchLayout& layout) {
    KeyValueStore& store = Prefs();
    store.SetString(kStickKey, FormatFloat(layout.stickAnchor.x) + "," + FormatFloat(layout.stickAnchor.y));
    for (const TouchButtonLayout& b : layout.buttons)
        store.SetString(ButtonKey(b),
                        FormatFloat(b.anchor.x) + "," + FormatFloat(b.anchor.y) + "," + FormatFloat(b.size));
}

// Deletes by prefix and not by the current buttons, so entries of buttons that no longer exist go
// too.
void TouchLayoutStore::Clear() {
    KeyValueStore& store = Prefs();
    for (const StoreEntry& entry : store.Keys())
        if (entry.key == kStickKey || entry.key.starts_with(kButtonPrefix)) store.DeleteKey(entry.key);
}

void TouchLayoutEditor::Awake() {
    if (SceneObject* bar = m_Bar.Get()) bar->SetActive(false);
}

// Searched anew on each call, so callers must allow for null when the scene has no touch controls.
TouchControls* TouchLayoutEditor::Controls() const {
    return Engine::Current().FindObjectOfType<TouchControls>(true);
}

// Does nothing if editing is already under way, so a second call cannot drop the current
// selection.
void TouchLayoutEditor::Begin() {
    TouchControls* controls = Controls();
    if (!controls || m_Editing) return;
    m_Editing = true;
    m_Selected.reset();
    m_Dragging.reset();
    controls->SetEnabled(false);  // the controls do not act while they are moved
    if (SceneObject* group = controls->m_Controls.Get()) group->SetActive(true);
    if (ShellScreens* screens = m_Screens.Get()) screens->Show("");
    if (SceneObject* bar = m_Bar.Get()) bar->SetActive(true);
}

void TouchLayoutEditor::Done() {
    End(true);
}

// Can be called repeatedly, as only the first call after Begin has an effect. The pause page
// returns only if the game is still paused; after a resume it would otherwise cover the running
// level.
void TouchLayoutEditor::End(bool keep) {
    if (!m_Editing) return;
    m_Editing = false;
    m_Dragging.reset();
    if (TouchControls* controls = Controls()) {
        if (keep) TouchLayoutStore::Store(controls->m_Layout);
        controls->SetEnabled(true);
    }
    if (SceneObject* bar = m_Bar.Get()) bar->SetActive(false);
    if (ShellScreens* screens = m_Screens.Get())
        if (PauseMenu::IsPaused()) screens->Show(ShellScreens::kPausePage);
}

void TouchLayoutEditor::Resize(int steps) {
    TouchControls* controls = Controls();
    // Needs an earlier selection, and the stick, which is selected as -1, has no size to change
    // here.
    if (!controls || !m_Selected || *m_Selected < 0) return;
    TouchButtonLayout& b = controls->m_Layout.buttons.at(static_cast<std::size_t>(*m_Selected));
    b.size = std::clamp(b.size + kSizeStep * static_cast<float>(steps), TouchLayoutStore::kMinSize,
                        TouchLayoutStore::kMaxSize);
    Place(*controls);
}

void TouchLayoutEditor::ResetLayout() {
    TouchControls* controls = Controls();
    if (!controls) return;
    // Only the anchor and the buttons are restored; other fields of the live layout stay as they
    // are.
    controls->m_Layout.stickAnchor = m_Authored.stickAnchor;
    controls->m_Layout.buttons = m_Authored.buttons;
    TouchLayoutStore::Clear();
    Place(*controls);
}

// Equal minimum and maximum anchors pin a control to one point of its parent, so the size delta is
// its actual size. Button areas and layout entries are paired by index.
void TouchLayoutEditor::Place(TouchControls& controls) const {
    const TouchLayout& layout = controls.m_Layout;
    if (RectTransform* stick = controls.m_Stick.Get()) {
        stick->SetAnchorMin(layout.stickAnchor);
        stick->SetAnchorMax(layout.stickAnchor);
    }
    for (std::size_t i = 0; i < controls.m_Buttons.size() && i < layout.buttons.size(); ++i) {
        RectTransform* rect = controls.m_Buttons[i].area.Get();
        if (!rect) continue;
        rect->SetAnchorMin(layout.buttons[i].anchor);
        rect->SetAnchorMax(layout.buttons[i].anchor);
        rect->SetSizeDelta({layout.buttons[i].size, layout.buttons[i].size});
    }
}

void TouchLayoutEditor::Update() {
    if (!m_Editing) return;
    if (!PauseMenu::IsPaused()) return End(true);  // resumed with Escape: the layout is kept
    TouchControls* controls = Controls();
    if (!controls) return End(false);
    const Vector2 screen = Display::Size();
    const Vector2 at = Input::MousePosition();
    if (Input::GetMouseButtonDown(0)) {
        m_Dragging.reset();
        if (RectTransform* stick = controls->m_Stick.Get(); stick && stick->ContainsScreenPoint(at))
            m_Dragging = -1;
        // The loop does not stop at a hit, so where controls overlap the last button wins, also
        // over the stick.
        for (std::size_t i = 0; i < controls->m_Buttons.size(); ++i)
            if (RectTransform* rect = controls->m_Buttons[i].area.Get();
                rect && rect->ContainsScreenPoint(at))
                m_Dragging = static_cast<int>(i);
        // The selection outlasts the drag. A press that hits no control, such as one on "Bigger",
        // leaves it alone, and so Resize knows which button is meant.
        if (m_Dragging) m_Selected = m_Dragging;
    }
    if (!Input::GetMouseButton(0)) m_Dragging.reset();
    // A screen without size would cause a division by zero below.
    if (!m_Dragging || screen.x <= 0 || screen.y <= 0) return;
    // Positions are kept as shares of the screen: on 1280 x 720 the point (320, 540) becomes
    // (0.25, 0.75). The clamp keeps them within the range that TouchLayoutStore::Apply accepts.
    const Vector2 share{std::clamp(at.x / screen.x, 0.0f, 1.0f), std::clamp(at.y / screen.y, 0.0f, 1.0f)};
    if (*m_Dragging < 0)
        controls->m_Layout.stickAnchor = share;
    else if (static_cast<std::size_t>(*m_Dragging) < controls->m_Layout.buttons.size())
        controls->m_Layout.buttons[static_cast<std::size_t>(*m_Dragging)].anchor = share;
    Place(*controls);
}

// `authored` is copied and is what "Reset layout" returns to, so it must be passed without the
// player's stored changes.
TouchLayoutEditor& BuildTouchLayoutEditor(Scene& scene, ShellScreens& screens, const TouchLayout& authored) {
    using namespace widgets;
    SceneObject& root = scene.CreateObject("Touch Layout Editor");
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.SetReferenceResolution({1280, 720});
    // Above the 500 of the pause screens, so the bar is drawn over them.
    canvas.SetSortingOrder(600);
    TouchLayoutEditor& editor = root.AddComponent<TouchLayoutEditor>();
    editor.m_Screens = Handle<ShellScreens>(&screens);
    editor.m_Authored = authored;

    SceneObject& bar = Child(root, "Bar");
    widgets::Place(bar, {0, 1}, {1, 1}, {0.5f, 1}, {0, 64}, {0, 0});
    Paint(bar, kPanelColor);
    editor.m_Bar = Handle<SceneObject>(&bar);
    SceneObject& hint = Child(bar, "Hint");
    widgets::Place(hint, {0, 0}, {0, 1}, {0, 0.5f}, {420, 0}, {16, 0});
    Label(hint, "Drag a control to move it", 24, Text::Alignment::MiddleLeft);
    TouchLayoutEditor* e = &editor;
    float x = -16;
    for (auto [label, action] : {std::pair<const char*, std::function<void()>>{"Done", [e] { e->Done(); }},
                                 {"Reset layout", [e] { e->ResetLayout(); }},
                                 {"Bigger", [e] { e->Resize(+1); }},
                                 {"Smaller", [e] { e->Resize(-1); }}}) {
        SceneObject& button = Child(bar, label);
        widgets::Place(button, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {170, 48}, {x, 0});
        Paint(button, {0.25f, 0.38f, 0.22f, 0.95f}, true);
        button.AddComponent<Button>().OnClick().AddListener(action);
        SceneObject& text = Child(button, "Label");
        text.AddComponent<RectTransform>().Stretch();
        Label(text, label, 24, Text::Alignment::MiddleCenter);
        // The buttons run from right to left, each 170 wide with a gap of 12, which puts "Done" at
        // the right edge at -16 and the next one at -198.
        x -= 182;
    }
    bar.SetActive(false);
    return editor;
}

}  // namespace cw
