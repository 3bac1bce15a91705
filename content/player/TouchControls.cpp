/*
 * Turns fingers, or the mouse in their place, into the input the game already reads. Update passes
 * each touch to Begin, Move or End; Begin binds the finger to one target, which it keeps until it
 * lifts. Stick fingers drive the Joystick, button fingers hold a key through a ButtonHandler, and
 * look fingers add to a per-frame delta that FeedLook posts as axis events. TouchInputData points
 * the game's mouse axes at those feeds, and BuildTouchControls creates the canvas and links its
 * areas to the component.
 */
#include "content/player/TouchControls.h"
#include "engine/core/Display.h"

#include <algorithm>

#include "content/ui/WidgetParts.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/math/Rect.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/items/InventoryController.h"
#include "game/player/InputManager.h"
#include "game/player/PlayerInputHandler.h"
#include "game/player/meininput.h"

namespace cw {

namespace {

// The id under which the mouse goes through the same Begin, Move and End as a touch.
constexpr int kMouseFinger = -1;

// A destroyed area or one hidden with its parent counts as missed, so hidden controls take no
// presses.
bool Inside(const Handle<RectTransform>& area, Vector2 at) {
    const RectTransform* rect = area.Get();
    return rect && rect->GameObject().ActiveInHierarchy() && rect->ScreenRect().Contains(at);
}

}  // namespace

void TouchControls::Awake() {
    m_Joystick = std::make_unique<Joystick>(m_Layout.stickRange);
    m_LookFeed = Input::NewFeedId();
}

void TouchControls::OnDestroy() {
    // The feed keeps its last posted value until another one arrives, so it is returned to zero
    // before the component goes.
    FeedLook(0, 0);
    m_Buttons.clear();  // releases what they hold
    m_Joystick.reset();
}

TouchControls::Finger* TouchControls::FindFinger(int id) {
    for (Finger& f : m_Fingers)
        if (f.id == id) return &f;
    return nullptr;
}

void TouchControls::Begin(int id, Vector2 at) {
    // A finger that is already tracked is not bound again; otherwise its button would be pressed
    // twice and End would release it once.
    if (FindFinger(id)) return;
    Finger finger{id, Target::None, 0, at};
    // The order of these tests is the priority where areas overlap: buttons, then bag, then stick,
    // then look. The look area has no rectangle of its own, so it must come last or it would take
    // presses meant for the buttons on that side.
    for (size_t i = 0; i < m_Buttons.size() && finger.target == Target::None; ++i)
        if (Inside(m_Buttons[i].area, at)) {
            finger.target = Target::Button;
            finger.button = i;
            m_Buttons[i].handler->SetDownState();
        }
    if (finger.target == Target::None && Inside(m_Bag, at)) {
        finger.target = Target::Bag;
        if (meininput* requests = Engine::Current().FindObjectOfType<meininput>()) requests->invopen();
    }
    if (finger.target == Target::None && Inside(m_Stick, at)) {
        finger.target = Target::Stick;
        // The centre of the base is given as the start, not the point touched, and Update measures
        // the knob's offset from the joystick's start position.
        m_Joystick->SetStartPosition(m_Stick.Get()->ScreenRect().center());
        m_Joystick->OnPointerDown(at);
    }
    // lookFrom is a fraction of the screen's width: at 0.5 on a screen 1280 pixels wide, a press
    // from x = 640 rightwards looks around.
    if (finger.target == Target::None && at.x >= m_Layout.lookFrom * Display::Size().x)
        finger.target = Target::Look;
    // A press that hit nothing is not stored, so its later moves and its end are ignored, even if
    // it slides onto a button.
    if (finger.target != Target::None) m_Fingers.push_back(finger);
}

void TouchControls::Move(int id, Vector2 at) {
    Finger* finger = FindFinger(id);
    if (!finger) return;
    if (finger->target == Target::Stick) m_Joystick->OnDrag(at);
    // Adds instead of assigning, since several moves or several look fingers may fall in one
    // frame.
    if (finger->target == Target::Look) m_LookDelta += at - finger->last;
    finger->last = at;
}

void TouchControls::End(int id) {
    Finger* finger = FindFinger(id);
    if (!finger) return;
    if (finger->target == Target::Stick) m_Joystick->OnPointerUp();
    // Releases the key before the entry is erased: `finger` points into m_Fingers and is invalid
    // after the erase.
    if (finger->target == Target::Button) m_Buttons[finger->button].handler->SetUpState();
    std::erase_if(m_Fingers, [id](const Finger& f) { return f.id == id; });
}

// Posts an axis only when its value differs from the last one posted. A drag giving 5, 5, 0 over
// three frames posts 5 and then 0. Without an Input nothing is recorded as fed, so a later call
// tries again.
void TouchControls::FeedLook(float x, float y) {
    Input* input = Input::Current();
    if (!input) return;
    auto feed = [&](const char* axis, float value, float& fed) {
        if (value == fed) return;
        InputEvent e;
        e.type = InputEvent::Type::AxisFeed;
        e.source = InputSource::Touch;
        e.feed = m_LookFeed;
        e.text = axis;
        e.value = value;
        input->Post(e);
        fed = value;
    };
    feed(kTouchLookX, x, m_FedX);
    feed(kTouchLookY, y, m_FedY);
}

void TouchControls::Update() {
    const InventoryController* inventory = InventoryController::Instance();
    const bool screenOpen = inventory && !inventory->IsClosed();
    if (SceneObject* controls = m_Controls.Get()) controls->SetActive(!screenOpen);
    if (screenOpen) {
        // Walks a copy because End erases from m_Fingers. Ending each finger releases its key and
        // the stick, which would otherwise stay held behind the open inventory. A finger still
        // down when the inventory closes does nothing until it touches anew.
        for (const Finger& f : std::vector<Finger>(m_Fingers)) End(f.id);
        m_MouseDown = false;
    }

    const int touches = Input::TouchCount();
    for (int i = 0; i < touches && !screenOpen; ++i) {
        const Touch t = Input::GetTouch(i);
        if (t.phase == TouchPhase::Began)
            Begin(t.fingerId, t.position);
        else if (t.phase == TouchPhase::Moved)
            Move(t.fingerId, t.position);
        else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)
            End(t.fingerId);
    }
    // The mouse stands in for a finger on a desktop (a platform also reports a touch as the
    // mouse: with fingers down, the mouse is left alone).
    if (touches == 0 && !screenOpen) {
        const Vector2 at = Input::MousePosition();
        if (Input::GetMouseButtonDown(0)) {
            Begin(kMouseFinger, at);
            m_MouseDown = true;
        } else if (m_MouseDown && Input::GetMouseButton(0)) {
            Move(kMouseFinger, at);
        }
        // Stands apart from the chain above, so a button that is up again in the frame it went
        // down still ends its finger.
        if (m_MouseDown && !Input::GetMouseButton(0)) {
            End(kMouseFinger);
            m_MouseDown = false;
        }
    }

    // Look: this frame's drag, as pointer motion would be (pixels times the sensitivity).
    FeedLook(m_LookDelta.x * m_Layout.lookSensitivity, m_LookDelta.y * m_Layout.lookSensitivity);
    // Cleared after feeding, so a finger resting still feeds zero next frame and the view stops
    // turning.
    m_LookDelta = {};

    if (RectTransform* knob = m_Knob.Get()) {
        const RectTransform* stick = m_Stick.Get();
        const Rect area = stick ? stick->ScreenRect() : Rect{};
        // Screen pixels to the canvas's units: the stick's size on screen against its own.
        const float scale = stick && stick->SizeDelta().x > 0 ? area.width / stick->SizeDelta().x : 1;
        const Vector2 offset =
            m_Joystick->IsHeld() ? (m_Joystick->CurrentPosition() - m_Joystick->StartPosition()) : Vector2{};
        // The joystick works in screen pixels, the knob in canvas units. A base of 240 units drawn
        // 360 pixels wide gives a scale of 1.5, so an offset of 60 pixels moves the knob 40 units.
        // The lower bound avoids dividing by zero when the base has no width on screen.
        knob->SetAnchoredPosition(offset / std::max(scale, 1e-3f));
    }
}

// Works on a copy and leaves `data` as it was. The axes keep their names and only the engine axis
// behind them changes, so code asking for "Mouse X" needs no touch case.
std::shared_ptr<InputData> TouchInputData(const InputData& data) {
    auto touch = std::make_shared<InputData>(data);
    touch->m_InputType = ET::InputType::Mobile;
    for (InputData::Axis& a : touch->m_Axes) {
        if (a.m_AxisType != ET::StandaloneAxisType::Engine) continue;
        if (a.m_AxisName == "Mouse X") a.m_EngineAxisName = kTouchLookX;
        if (a.m_AxisName == "Mouse Y") a.m_EngineAxisName = kTouchLookY;
    }
    return touch;
}

void BuildTouchControls(Scene& scene, const TouchLayout& layout) {
    using namespace widgets;
    SceneObject& root = scene.CreateObject("Touch Controls");
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.SetReferenceResolution({1280, 720});
    canvas.SetMatchWidthOrHeight(0.5f);
    canvas.SetSortingOrder(50);  // over the game's interface, under the console
    TouchControls& controls = root.AddComponent<TouchControls>();
    controls.m_Layout = layout;

    SceneObject& group = Child(root, "Controls");
    group.AddComponent<RectTransform>().Stretch();
    controls.m_Controls = Handle<SceneObject>(&group);

    // Both sizes follow from the range: a stickRange of 100 gives a base of 240 units and a knob
    // of about 101.
    const float stickSize = layout.stickRange * 2.4f;
    SceneObject& stick = Child(group, "Stick");
    RectTransform& stickRect =
        Place(stick, layout.stickAnchor, layout.stickAnchor, {0.5f, 0.5f}, {stickSize, stickSize}, {0, 0});
    Paint(stick, {1, 1, 1, 0.14f});
    SceneObject& knob = Child(stick, "Knob");
    RectTransform& knobRect =
        Place(knob, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {stickSize * 0.42f, stickSize * 0.42f}, {0, 0});
    Paint(knob, {1, 1, 1, 0.4f});
    controls.m_Stick = Handle<RectTransform>(&stickRect);
    controls.m_Knob = Handle<RectTransform>(&knobRect);

    Engine& engine = scene.GetEngine();
    const InputManager* input = nullptr;
    for (InputManager* m : engine.FindObjectsOfType<InputManager>(true)) input = m;
    for (const TouchButtonLayout& b : layout.buttons) {
        SceneObject& button = Child(group, b.label.c_str());
        RectTransform& rect = Place(button, b.anchor, b.anchor, {0.5f, 0.5f}, {b.size, b.size}, {0, 0});
        Paint(button, {0.08f, 0.09f, 0.1f, 0.45f});
        SceneObject& text = Child(button, "Label");
        text.AddComponent<RectTransform>().Stretch();
        Label(text, b.label, 17, Text::Alignment::MiddleCenter).SetFontStyle(Text::FontStyle::Bold);
        // With no InputManager, or no button of that name, the control is still built but holds
        // KeyCode::None.
        const InputData::Button* named = input ? input->FindButton(b.input) : nullptr;
        controls.m_Buttons.push_back({Handle<RectTransform>(&rect),
                                      std::make_unique<ButtonHandler>(named ? named->Key() : KeyCode::None)});
    }

    // The bag: asks to open the inventory; hidden with the rest while it is open.
    SceneObject& bag = Child(group, "Bag Button");
    RectTransform& bagRect = Place(bag, {1, 1}, {1, 1}, {1, 1}, {84, 64}, {-24, -20});
    Paint(bag, {0.35f, 0.25f, 0.12f, 0.75f});
    SceneObject& bagText = Child(bag, "Label");
    bagText.AddComponent<RectTransform>().Stretch();
    Label(bagText, "Bag", 18, Text::Alignment::MiddleCenter).SetFontStyle(Text::FontStyle::Bold);
    controls.m_Bag = Handle<RectTransform>(&bagRect);
    // Fills only empty handles, so a handler that already has an object there keeps it.
    for (PlayerInputHandler* handler : engine.FindObjectsOfType<PlayerInputHandler>(true))
        if (!handler->sachenClose) handler->sachenClose = Handle<SceneObject>(&bag);
}

}  // namespace cw
