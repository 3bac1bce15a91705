#pragma once
// The building window: while a building tool is held, the player's SelectBuildable activity
// opens it (hiding the hotbar and the on-screen buttons) and stopping it closes it again. Its
// categories sit on a ring; the selected one is marked by a highlight moved onto it and shows
// its pieces' entries. Opening the inventory closes the menu.

#include "engine/scene/Handle.h"
#include "game/building/BuildingCategory.h"
#include "game/core/GUIBehaviour.h"
#include "game/core/SoundPlayer.h"

namespace cw {

class Button;
class InventoryController;
class PlayerBuilder;
class RectTransform;
class SceneObject;
class Text;

namespace gui {
class Window;
}

class BuildingMenu : public GUIBehaviour {
public:
    // Configured.
    Handle<gui::Window> m_Window;
    Handle<RectTransform> m_SelectionHighlight;
    Handle<Text> m_CategoryName;  // optional
    SoundPlayer m_RefreshAudio;
    float m_Distance = 211.7f;
    float m_Spacing = 0;  // degrees between neighbouring categories
    Handle<SceneObject> ControlButtons;
    Handle<SceneObject> BuildButtons;
    Handle<SceneObject> Hotbar;
    Handle<Button> CloseButton;

    RectTransform* SelectionHighlight() const;
    float Distance() const { return m_Distance; }
    float Spacing() const { return m_Spacing; }
    BuildingCategory* SelectedCategory() const { return m_SelectedCategory.Get(); }
    int CategoryIndex() const { return m_CategoryIndex; }

    void SelectCategory(BuildingCategory& category);
    bool TryStart_SelectBuildable();
    bool TryStop_SelectBuildable();
    void OnChanged_InventoryState();

    /// Puts `target` on the ring `angle` degrees clockwise from the top, turned the same way.
    static void PlaceOnRing(RectTransform& target, float angle, float distance);

    void Start() override;
    void Update() override;

private:
    bool PreviewExists();
    void SetActive(const Handle<SceneObject>& object, bool active);

    Handle<InventoryController> m_Inventory;
    Handle<BuildingCategory> m_SelectedCategory;
    int m_CategoryIndex = 0;
};

}  // namespace cw
