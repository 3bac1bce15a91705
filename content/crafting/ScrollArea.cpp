/*
 * Each frame works out the content's height, then turns wheel movement into a clamped anchored y.
 */
#include "content/crafting/ScrollArea.h"

#include <algorithm>

#include "content/ui/SlotGrid.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace cw {

void ScrollArea::Update() {
    RectTransform* content = m_Content.Get();
    const RectTransform* viewport = GameObject().GetComponent<RectTransform>();
    if (!content || !viewport) return;
    float height = m_ContentHeight;
    if (const SlotGrid* grid = content->GameObject().GetComponent<SlotGrid>()) {
        int shown = 0;
        // Each active child adds 1 and each hidden one 0, so hidden slots add no height.
        for (const Transform* child : content->GetTransform().Children())
            shown += child->GameObject().ActiveSelf();
        height = grid->SizeFor(shown).y;
    }
    const float room = std::max(0.0f, height - viewport->Size().y);
    float y = content->AnchoredPosition().y;
    const float wheel = Input::MouseScrollDelta().y;
    if (wheel != 0 && viewport->ContainsScreenPoint(Input::MousePosition())) y -= wheel * m_StepSize;
    // Clamped without wheel input too, so content that shrinks is pulled back into range. A height
    // of 500 in a viewport of 300 allows 0 to 200.
    y = std::clamp(y, 0.0f, room);
    if (y != content->AnchoredPosition().y) content->SetAnchoredPosition({content->AnchoredPosition().x, y});
}

}  // namespace cw
