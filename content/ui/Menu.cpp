/*
 * Builds the menu scene in one pass: a camera with a plain background, then a canvas root that
 * holds the title and the start button with its label. Two paths lead out of the menu, the
 * button's click listener and the `MenuKeys` component on the root, and both ask the current
 * engine to load `kGameSceneName`. `BuildMenu` keeps no references itself; the objects belong to
 * the scene.
 */
#include "content/ui/Menu.h"

#include "content/InstallGame.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace cw {

namespace {
// Starts the game from the keyboard as well as from the button.
class MenuKeys : public Component {
public:
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space))
            Engine::Current().LoadScene(kGameSceneName);
    }
};
}  // namespace

void BuildMenu(Scene& scene) {
    RenderSettings::Reset();
    SceneObject& cameraObj = scene.CreateObject("Main Camera");
    cameraObj.SetTag("MainCamera");
    Camera& camera = cameraObj.AddComponent<Camera>();
    camera.SetClearFlags(Camera::ClearFlags::SolidColor);
    camera.SetBackgroundColor({0.08f, 0.10f, 0.09f});

    SceneObject& root = scene.CreateObject("Menu");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().SetReferenceResolution({1280, 720});
    root.AddComponent<MenuKeys>();

    SceneObject& title = scene.CreateObject("Title", &root.GetTransform());
    // Anchors and pivot at 0.5 place the box by its centre, with y pointing up. The title covers
    // 70 to 210 units above the middle and the button below covers 28 to 92 units under it, so
    // they don't overlap.
    title.AddComponent<RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 140}, {0, 140});
    Text& titleText = title.AddComponent<Text>();
    titleText.SetText("Cinderwood");
    titleText.SetFontSize(96);
    titleText.SetAlignment(Text::Alignment::MiddleCenter);
    titleText.SetColor({0.95f, 0.78f, 0.45f});
    titleText.SetRaycastTarget(false);

    SceneObject& start = scene.CreateObject("Start", &root.GetTransform());
    start.AddComponent<RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {260, 64}, {0, -60});
    start.AddComponent<Image>().SetColor({0.25f, 0.38f, 0.22f, 0.95f});
    start.AddComponent<Button>().OnClick().AddListener([] { Engine::Current().LoadScene(kGameSceneName); });
    SceneObject& label = scene.CreateObject("Label", &start.GetTransform());
    label.AddComponent<RectTransform>().Stretch();
    Text& labelText = label.AddComponent<Text>();
    labelText.SetText("Start");
    labelText.SetFontSize(36);
    labelText.SetAlignment(Text::Alignment::MiddleCenter);
    // The label stretches over the whole button, so it must let the pointer through to the image
    // and button beneath it.
    labelText.SetRaycastTarget(false);
}

}  // namespace cw
