/*
 * Stacks text lines that fade and vanish on their own. PushMessage clones the template, puts the
 * new line first, lays out the stack and starts a fade routine. The routine destroys the line's
 * object, and LateUpdate then drops its entry. Handles are kept because a line can be destroyed
 * while its entry or routine still exists.
 */
#include "game/ui/MessageDisplayer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace cw {

SceneObject* MessageDisplayer::PushMessage(const std::string& message, const Color& color, int lineHeight) {
    Engine& engine = GameObject().GetScene().GetEngine();
    SceneObject* line = engine.HasTemplate(m_MessageTemplate)
                            ? engine.Instantiate(m_MessageTemplate, {}, {}, &GetTransform())
                            : nullptr;
    Text* text = line ? line->GetComponentInChildren<Text>(true) : nullptr;
    // A template without a Text is no use either; its clone is destroyed so that no blank line
    // remains.
    if (!text) {
        Log::Error(kNoTemplateError, Name());
        if (line) engine.Destroy(line);
        return nullptr;
    }
    // Clear stands for no chosen colour; alpha is forced to 1 because the fade starts from it.
    Color shown = color == Color::Clear() ? m_BaseColor : color;
    shown.a = 1;
    text->SetText(message);
    text->SetColor(shown);
    line->GetTransform().SetAsFirstSibling();
    // Layout can only place a line that has one.
    if (!line->GetComponent<RectTransform>()) line->AddComponent<RectTransform>();
    m_Lines.insert(m_Lines.begin(),
                   Line{Handle<SceneObject>(line), Handle<Text>(text), std::max(lineHeight, 0)});
    Layout();
    StartRoutine(C_FadeMessage(Handle<SceneObject>(line), Handle<Text>(text)));
    return line;
}

std::vector<Text*> MessageDisplayer::Lines() const {
    std::vector<Text*> out;
    for (const Line& l : m_Lines)
        if (Text* t = l.text.Get(); t && !l.root->IsDestroying()) out.push_back(t);
    return out;
}

void MessageDisplayer::Layout() {
    float y = 0;
    for (const Line& l : m_Lines) {
        SceneObject* root = l.root.Get();
        if (!root || root->IsDestroying()) continue;
        if (auto* rt = root->GetComponent<RectTransform>())
            rt->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, static_cast<float>(l.height)}, {0, -y});
        // Heights 20, 30 and 10 put the tops at 0, -20 and -50.
        y += static_cast<float>(l.height);
    }
}

void MessageDisplayer::LateUpdate() {
    // Lines that faded out were destroyed: close the gaps they left.
    const size_t before = m_Lines.size();
    std::erase_if(m_Lines, [](const Line& l) { return l.root.IsEmpty() || l.root->IsDestroying(); });
    if (m_Lines.size() != before) Layout();
}

Routine MessageDisplayer::C_FadeMessage(Handle<SceneObject> root, Handle<Text> text) {
    co_await WaitForSeconds{m_FadeDelay};
    // Ends early if the text is destroyed elsewhere; otherwise a speed of 0.5 takes alpha from 1
    // to 0 in 2 seconds.
    while (Text* t = text.Get()) {
        const float alpha = std::max(0.0f, t->GetColor().a - m_FadeSpeed * Time::Delta());
        t->SetAlpha(alpha);
        if (alpha <= 0) break;
        co_await NextFrame{};
    }
    if (SceneObject* obj = root.Get()) Destroy(obj);
}

}  // namespace cw
