/*
 * Sets up a separate canvas whose MessageDisplayer refers to its line template by name.
 * BuildMessageList registers that template before it creates the displayer, so the name is known
 * by the time a message needs a line.
 */
#include "content/ui/MessageList.h"

#include "content/ui/WidgetParts.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/MessageDisplayer.h"

namespace cw {

using namespace widgets;

namespace {
constexpr float kListWidth = 640, kListHeight = 220, kLineHeight = 16;
}  // namespace

void RegisterMessageLineTemplate(Engine& engine) {
    engine.RegisterTemplate(kMessageLineTemplate, [](SceneObject& root) {
        PlaceTopLeft(root, {kListWidth, kLineHeight}, {0, 0});
        Text& text = Label(root, "", 15, Text::Alignment::MiddleCenter);
        text.SetSupportRichText(true);
    });
}

void BuildMessageList(Scene& scene) {
    // Returns before registering or creating anything, so a repeated call leaves the scene's
    // existing list as it was.
    for (SceneObject* o : scene.Roots())
        if (o->GetComponentInChildren<MessageDisplayer>(true)) return;
    RegisterMessageLineTemplate(scene.GetEngine());
    SceneObject& root = scene.CreateObject("Messages");
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.SetReferenceResolution({1280, 720});
    canvas.SetMatchWidthOrHeight(0.5f);
    SceneObject& list = Child(root, "Message List");
    // Hangs from the middle of the top edge: 70 units down and 220 high, it covers 70 to 290 of
    // the 720 reference units.
    Place(list, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {kListWidth, kListHeight}, {0, -70});
    MessageDisplayer& display = list.AddComponent<MessageDisplayer>();
    display.m_MessageTemplate = kMessageLineTemplate;
    display.m_BaseColor = kTextColor;
}

}  // namespace cw
