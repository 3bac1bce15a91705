#pragma once
// The on-screen message list (one per scene). Each message is a clone of the configured
// template placed under the list as its newest (top) line, fully opaque; after
// m_FadeDelay seconds it fades out at m_FadeSpeed alpha per second and is destroyed once
// invisible. Lines stack downwards from the top of the list's rectangle, newest first.

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "game/core/MonoSingleton.h"

namespace cw {

class Text;
class SceneObject;

class MessageDisplayer : public MonoSingleton<MessageDisplayer> {
public:
    /// Logged when the template is missing or has no text.
    static constexpr const char* kNoTemplateError =
        "[MessageDisplayer] - The message template is not set or has no Text component!";

    // Configured.
    std::string m_MessageTemplate;  // name of a registered template with a Text on it or below it
    Color m_BaseColor = Color::White();
    float m_FadeDelay = 3;  // seconds fully opaque
    float m_FadeSpeed = 1;  // alpha per second

    /// Adds `message` as the newest line, in `color` (the base colour when it is
    /// (0, 0, 0, 0)), fully opaque, `lineHeight` units tall. Returns the line's object,
    /// or null (with an error) when the template cannot give a text.
    SceneObject* PushMessage(const std::string& message, const Color& color = Color::Clear(),
                             int lineHeight = 14);
    /// The texts shown, newest first.
    std::vector<Text*> Lines() const;

    void LateUpdate() override;

private:
    struct Line {
        Handle<SceneObject> root;  // the clone
        Handle<Text> text;
        int height = 0;
    };
    void Layout();
    Routine C_FadeMessage(Handle<SceneObject> root, Handle<Text> text);

    std::vector<Line> m_Lines;  // newest first
};

}  // namespace cw
