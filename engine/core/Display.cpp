/*
 * Keeps the surface size as two whole numbers shared by the process and hands them out as floats.
 */
#include "engine/core/Display.h"

namespace cw {

namespace {
int g_width = 1280;
int g_height = 720;
}  // namespace

void Display::SetSize(int width, int height) {
    g_width = width < 1 ? 1 : width;
    g_height = height < 1 ? 1 : height;
}

void Display::SetSize(Vector2 pixels) {
    // The casts drop fractions before the minimum applies: 799.9 becomes 799, and 0.5 becomes 0,
    // then 1.
    SetSize(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
}

Vector2 Display::Size() {
    return {static_cast<float>(g_width), static_cast<float>(g_height)};
}

float Display::Width() {
    return static_cast<float>(g_width);
}

float Display::Height() {
    return static_cast<float>(g_height);
}

}  // namespace cw
