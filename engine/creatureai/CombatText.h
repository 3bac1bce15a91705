#pragma once
// The creature-AI package's floating combat text: numbers that rise from a point in the
// world and fade, drawn on the screen canvas the display sits on.

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace cw {

class Engine;
class Text;

class CombatTextDisplay : public Component {
public:
    struct Entry {
        std::string text;
        Vector3 position;
        Color colour;
        float age = 0;
        Handle<Text> label;
    };

    /// Seconds a number shows, and how far it rises meanwhile (metres).
    float m_Duration = 1.2f;
    float m_Rise = 1.0f;
    int m_FontSize = 22;

    /// Shows `amount` at `position`: "-N" (or "+N" when healing), "!" after a critical hit;
    /// yellow when critical, green when healing, red when the player takes it, else white.
    void Show(int amount, const Vector3& position, bool critical, bool healing, bool playerTakingDamage);
    const std::vector<Entry>& Entries() const { return m_Entries; }

    /// The display of `engine`'s scene, if any, shows it; else nothing happens.
    static void ShowIn(Engine& engine, int amount, const Vector3& position, bool critical, bool healing,
                       bool playerTakingDamage);

    void Awake() override;
    void Update() override;

private:
    std::vector<Entry> m_Entries;
};

}  // namespace cw
