#pragma once
// Mobile mode (`--touch`): the on-screen controls of a phone in landscape, laid out by the
// "touch" part of content/data/input.json. A stick on the left feeds "Horizontal" and
// "Vertical"; buttons hold the keys of named buttons (Jump, Use, Hit ...); a drag on the
// right part of the screen looks around (it feeds "Touch X" and "Touch Y", which the input
// data's "Mouse X" and "Mouse Y" read in this mode); a bag button asks to open the inventory.
//
// Fingers are read from the input system directly, so several work at once (move and look);
// without fingers, the primary mouse button acts as one, so the controls can be tried on a
// desktop. The pointer stays free for that, while the view counts it as captured.

#include <memory>
#include <vector>

#include "content/player/InputCatalogue.h"
#include "engine/input/ButtonHandler.h"
#include "engine/input/Joystick.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace cw {

class Input;
class RectTransform;
class Scene;

/// The look axes of mobile mode.
inline constexpr const char* kTouchLookX = "Touch X";
inline constexpr const char* kTouchLookY = "Touch Y";

class TouchControls : public Component {
public:
    TouchLayout m_Layout;
    /// The stick's area (its base), the on-screen buttons' areas with their handlers, the bag.
    Handle<RectTransform> m_Stick;
    Handle<RectTransform> m_Knob;
    Handle<RectTransform> m_Bag;
    Handle<SceneObject> m_Controls;  // hidden while the inventory is open
    struct Control {
        Handle<RectTransform> area;
        std::unique_ptr<ButtonHandler> handler;
    };
    std::vector<Control> m_Buttons;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Target { None, Stick, Button, Look, Bag };
    struct Finger {
        int id = 0;
        Target target = Target::None;
        size_t button = 0;
        Vector2 last;
    };
    void Begin(int id, Vector2 at);
    void Move(int id, Vector2 at);
    void End(int id);
    Finger* FindFinger(int id);
    void FeedLook(float x, float y);

    std::unique_ptr<Joystick> m_Joystick;
    std::vector<Finger> m_Fingers;
    Vector2 m_LookDelta;
    int m_LookFeed = 0;
    float m_FedX = 0, m_FedY = 0;
    bool m_MouseDown = false;
};

/// Builds the controls' canvas into `scene` and points the view's look axes at the touch look.
void BuildTouchControls(Scene& scene, const TouchLayout& layout);
/// The input data of mobile mode: `data` with "Mouse X" and "Mouse Y" reading the touch look.
std::shared_ptr<InputData> TouchInputData(const InputData& data);

}  // namespace cw
