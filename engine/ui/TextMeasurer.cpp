/*
 * Estimates text size from character count and font size, unless a caller has put another measurer
 * in the shared pointer that Current reads.
 */
#include "engine/ui/TextMeasurer.h"

namespace cw {

namespace {
const TextMeasurer g_default;
const TextMeasurer* g_current = nullptr;

// Characters, not bytes: a UTF-8 continuation byte does not start a character.
int CodePoints(std::string_view text) {
    int n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

Vector2 TextMeasurer::Measure(std::string_view text, float size, bool bold, bool italic) const {
    // Three bold characters at size 10 are 3 x 6.6 = 19.8 wide and 12 high.
    const float advance = size * 0.6f * (bold ? 1.1f : 1.0f);
    return {advance * static_cast<float>(CodePoints(text)), LineHeight(size)};
}

float TextMeasurer::LineHeight(float size) const {
    return size * 1.2f;
}

const TextMeasurer& TextMeasurer::Current() {
    return g_current ? *g_current : g_default;
}

void TextMeasurer::Install(const TextMeasurer* measurer) {
    // Only the pointer is kept, so the object must outlive its use here.
    g_current = measurer;
}

}  // namespace cw
