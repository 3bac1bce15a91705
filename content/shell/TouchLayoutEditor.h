#pragma once
// The edit mode of the on-screen controls (touch mode, from the pause screen): drag the stick
// or a button to move it, "Smaller" / "Bigger" resize the last one touched, "Reset layout"
// goes back to the authored layout, "Done" keeps the layout and returns to the pause screen.
// While editing, the controls do not act.
//
// The layout is stored over the authored one: "settings.touch.stick" = "x,y" and
// "settings.touch.button.<input>" = "x,y,size" (x, y: the centre as a share of the screen,
// size in reference pixels), and applied when the level builds its controls.

#include <optional>
#include <string>

#include "content/player/InputCatalogue.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace cw {

class ShellScreens;
class TouchControls;

namespace TouchLayoutStore {
inline constexpr const char* kStickKey = "settings.touch.stick";
inline constexpr std::string_view kButtonPrefix = "settings.touch.button.";
inline constexpr float kMinSize = 40;
inline constexpr float kMaxSize = 200;

/// The stored layout over `layout` (pieces that do not read are ignored).
void Apply(TouchLayout& layout);
/// Stores `layout` whole.
void Store(const TouchLayout& layout);
/// Deletes the stored layout.
void Clear();
}  // namespace TouchLayoutStore

class TouchLayoutEditor : public Component {
public:
    static constexpr float kSizeStep = 8;

    /// The editing bar, shown while editing.
    Handle<SceneObject> m_Bar;
    /// The screens to return to.
    Handle<ShellScreens> m_Screens;
    /// The layout as authored (for "Reset layout").
    TouchLayout m_Authored;

    void Awake() override;
    void Update() override;

    bool Editing() const { return m_Editing; }
    void Begin();
    void Done();
    /// Resizes the control touched last by `steps` of kSizeStep.
    void Resize(int steps);
    void ResetLayout();

private:
    TouchControls* Controls() const;
    void Place(TouchControls& controls) const;
    void End(bool keep);

    bool m_Editing = false;
    /// -1: the stick, 0..: a button; none: nothing touched yet.
    std::optional<int> m_Selected;
    std::optional<int> m_Dragging;
};

/// Builds the editing bar and the editor into `scene`.
TouchLayoutEditor& BuildTouchLayoutEditor(Scene& scene, ShellScreens& screens, const TouchLayout& authored);

}  // namespace cw
