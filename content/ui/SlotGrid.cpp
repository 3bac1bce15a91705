#include "content/ui/SlotGrid.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/items/Hotbar.h"

namespace cw {

Vector2 SlotGrid::SizeFor(int count) const {
    const int columns = std::max(m_Columns, 1);
    const int used = std::clamp(count, 0, columns);
    const int rows = (std::max(count, 0) + columns - 1) / columns;
    // Spacing lies only between cells. With the defaults, 8 cells use 6 columns and 2 rows: 6 * 64
    // + 5 * 6 = 414 wide and 2 * 64 + 6 = 134 high.
    auto span = [this](int cells, float cell) {
        return cells > 0 ? cells * cell + (cells - 1) * m_Spacing : 0.0f;
    };
    return {span(used, m_CellSize.x), span(rows, m_CellSize.y)};
}

void SlotGrid::Arrange() {
    const int columns = std::max(m_Columns, 1);
    int index = 0;
    for (Transform* child : GetTransform().Children()) {
        if (!child->GameObject().ActiveSelf()) continue;
        // The marker laid over the slots (the hotbar's frame) keeps its place; every other child,
        // item slot, recipe or queue entry, takes a cell.
        if (child->GameObject().Name() == Hotbar::kFrameName) continue;
        auto* rect = child->GameObject().GetComponent<RectTransform>();
        if (!rect) continue;
        const int column = index % columns, row = index / columns;
        rect->Set({0, 1}, {0, 1}, {0, 1}, m_CellSize,
                  {column * (m_CellSize.x + m_Spacing), -row * (m_CellSize.y + m_Spacing)});
        ++index;
    }
}

}  // namespace cw
