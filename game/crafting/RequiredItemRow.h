#pragma once
// One line of the recipe window's table: per-unit amount, item, total for the batch and
// what the player has; the "have" text (and an optional highlight behind the line) marks
// a material the player is short of.

#include <cstdint>
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace cw {

class RequiredItemRow : public Component {
public:
    /// An empty `type` clears the four texts (colours stay); otherwise shows the numbers and
    /// colours "have" by whether it reaches `total`.
    void Set(int32_t amount, const std::string& type, int32_t total, int32_t have);
    /// True when the row shows a material the player has too little of.
    bool IsMissing() const { return m_Missing; }

    // Configured.
    Color m_HaveEnoughColor{0.55f, 0.85f, 0.45f, 1};
    Color m_DontHaveEnoughColor{0.95f, 0.35f, 0.3f, 1};
    Handle<Text> m_Amount;
    Handle<Text> m_Type;
    Handle<Text> m_Total;
    Handle<Text> m_Have;
    Handle<SceneObject> m_MissingHighlight;  // shown behind a missing material (optional)

private:
    bool m_Missing = false;
};

}  // namespace cw
