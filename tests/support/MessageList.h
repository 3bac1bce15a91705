#pragma once
// An on-screen message list for tests that read what the game told the player.
//
// Header-only on purpose: each test program links only the libraries it uses.

#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/MessageDisplayer.h"

namespace cw::test {

/// Builds a canvas with a message list into `scene` (its template "Test Message").
inline MessageDisplayer& AddMessageList(Engine& engine, Scene& scene) {
    engine.RegisterTemplate("Test Message", [](SceneObject& root) {
        root.AddComponent<RectTransform>();
        root.AddComponent<Text>();
    });
    SceneObject& canvas = scene.CreateObject("Message Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& list = scene.CreateObject("Messages", &canvas.GetTransform());
    list.AddComponent<RectTransform>();
    auto& display = list.AddComponent<MessageDisplayer>();
    display.m_MessageTemplate = "Test Message";
    return display;
}

/// The texts shown, newest first.
inline std::vector<std::string> MessageTexts(const MessageDisplayer& display) {
    std::vector<std::string> out;
    for (const Text* line : display.Lines()) out.push_back(line->GetText());
    return out;
}

}  // namespace cw::test
