#include "engine/ui/UiScreen.h"

#include <algorithm>

namespace cw {

namespace {
Vector2 g_size{1280, 720};
}

void UiScreen::SetSize(float width, float height) {
    // A minimised window reports 0: keep layouts finite instead of dividing by zero.
    g_size = {std::max(width, 1.0f), std::max(height, 1.0f)};
}

Vector2 UiScreen::Size() {
    return g_size;
}

}  // namespace cw
