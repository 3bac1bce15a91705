/*
 * Keeps the drawing size in two process-wide integers, raising zero or negative sizes to 1 when
 * set.
 */
#include "engine/render/Screen.h"

namespace cw {

namespace {
int g_width = 1280;
int g_height = 720;
}  // namespace

void Screen::SetSize(int width, int height) {
    g_width = width < 1 ? 1 : width;
    g_height = height < 1 ? 1 : height;
}

int Screen::Width() {
    return g_width;
}
int Screen::Height() {
    return g_height;
}

}  // namespace cw
