/*
 * Turns each blow or heal into a short-lived screen label that follows a world point. Awake
 * registers the display with the engine's services, which is how ShowIn finds it. Show builds the
 * label and queues an entry; Update then ages the entries, projects them through the main camera,
 * fades them and destroys label and entry together.
 */
#include "engine/creatureai/CombatText.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace cw {

void CombatTextDisplay::Awake() {
    GameObject().GetScene().GetEngine().GetServices().Provide(*this);
}

void CombatTextDisplay::ShowIn(Engine& engine, int amount, const Vector3& position, bool critical,
                               bool healing, bool playerTakingDamage) {
    if (CombatTextDisplay* display = engine.GetServices().Find<CombatTextDisplay>())
        display->Show(amount, position, critical, healing, playerTakingDamage);
}

void CombatTextDisplay::Show(int amount, const Vector3& position, bool critical, bool healing,
                             bool playerTakingDamage) {
    Entry entry;
    // The sign comes from `healing` alone, so a negative amount loses its own: -12 with `critical`
    // set reads "-12!".
    entry.text =
        (healing ? "+" : "-") + std::to_string(amount < 0 ? -amount : amount) + (critical ? "!" : "");
    entry.position = position;
    // The first match wins, so a critical heal is yellow, not green.
    entry.colour = critical             ? Color{1, 0.85f, 0.1f, 1}
                   : healing            ? Color{0.3f, 0.95f, 0.3f, 1}
                   : playerTakingDamage ? Color{0.95f, 0.2f, 0.15f, 1}
                                        : Color{1, 1, 1, 1};
    SceneObject& object = GameObject().GetScene().CreateObject("Combat Text", &GetTransform());
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetSizeDelta({160, 40});
    Text& label = object.AddComponent<Text>();
    label.SetText(entry.text);
    label.SetFontSize(critical ? m_FontSize * 3 / 2 : m_FontSize);
    label.SetAlignment(Text::Alignment::MiddleCenter);
    label.SetColor(entry.colour);
    entry.label = &label;
    m_Entries.push_back(std::move(entry));
    object.SetActive(false);  // placed on the next frame, where the camera is known
}

void CombatTextDisplay::Update() {
    // Finding the main camera walks every object of the scene: not while nothing is shown.
    if (m_Entries.empty()) return;
    const float dt = Time::Delta();
    const Camera* camera = Camera::Main();
    for (Entry& e : m_Entries) {
        e.age += dt;
        Text* label = e.label.Get();
        // A label that is already gone is skipped, but its entry has aged and still leaves the
        // list on time.
        if (!label) continue;
        // Halfway through, at age 0.6 of 1.2, the number stands 0.5 m up and its alpha is 0.5.
        const Vector3 at = e.position + Vector3::Up() * (m_Rise * std::min(e.age / m_Duration, 1.0f));
        // Without a main camera the depth of -1 hides the label through the test below.
        const Vector3 screen = camera ? camera->WorldToScreenPoint(at) : Vector3{0, 0, -1};
        const bool visible = screen.z > 0 && e.age < m_Duration;
        label->GameObject().SetActive(visible);
        if (!visible) continue;
        if (RectTransform* rect = label->GameObject().GetComponent<RectTransform>())
            rect->SetScreenPosition({screen.x, screen.y});
        Color c = e.colour;
        c.a = 1 - e.age / m_Duration;
        label->SetColor(c);
    }
    const auto gone = [this](const Entry& e) { return e.age >= m_Duration; };
    // Labels go before the entries, whose handles are the way to reach them.
    for (Entry& e : m_Entries)
        if (gone(e))
            if (Text* label = e.label.Get())
                GameObject().GetScene().GetEngine().Destroy(&label->GameObject());
    std::erase_if(m_Entries, gone);
}

}  // namespace cw
