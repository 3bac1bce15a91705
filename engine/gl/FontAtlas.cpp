/*
 * Bakes a font into one coverage bitmap and keeps glyph boxes, texture coordinates and advances at
 * the baked size. Load fills these; GetGlyph and Measure then read them, with Decode turning UTF-8
 * into the code points that index the table. Until a font is loaded, measuring falls back to the
 * TextMeasurer base.
 */
#include "engine/gl/FontAtlas.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

namespace cw {

std::vector<std::string> FontAtlas::DefaultPaths() {
    return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/dejavu/DejaVuSans.ttf",
            "/usr/local/share/fonts/DejaVuSans.ttf"};
}

bool FontAtlas::Load(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        std::ifstream in(path, std::ios::binary);
        if (!in) continue;
        std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
        stbtt_fontinfo info;
        if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)))
            continue;
        std::vector<unsigned char> pixels(AtlasSize() * AtlasSize());
        stbtt_bakedchar baked[224];
        if (stbtt_BakeFontBitmap(ttf.data(), 0, BakedSize(), pixels.data(), AtlasSize(), AtlasSize(), 32, 224,
                                 baked) == 0)
            continue;
        const float scale = stbtt_ScaleForPixelHeight(&info, BakedSize());
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
        m_ascent = ascent * scale;
        // descent is negative for what lies below the baseline, so subtracting it adds to the
        // height.
        m_lineHeight = (ascent - descent + gap) * scale;
        // Texture coordinates count from the bottom row, as the uploaded texture does.
        const float inv = 1.0f / AtlasSize();
        for (int i = 0; i < 224; ++i) {
            // A glyph in atlas rows 0 to 32 gets v from 0.9375 to 1: 1 - 32 / 512 for its lower
            // edge, 1 for its upper.
            const stbtt_bakedchar& b = baked[i];
            // stb's boxes grow downwards from the baseline; ours grow upwards.
            m_glyphs[i] = {b.xoff,
                           -(b.yoff + (b.y1 - b.y0)),
                           b.xoff + (b.x1 - b.x0),
                           -b.yoff,
                           b.x0 * inv,
                           1 - b.y1 * inv,
                           b.x1 * inv,
                           1 - b.y0 * inv,
                           b.xadvance};
        }
        // Stored last, because Loaded() tests m_pixels: a candidate that fails leaves the atlas as
        // it was.
        m_pixels = std::move(pixels);
        return true;
    }
    return false;
}

const FontAtlas::Glyph& FontAtlas::GetGlyph(unsigned codepoint) const {
    if (codepoint < 32 || codepoint > 255) codepoint = '?';
    return m_glyphs[codepoint - 32];
}

std::vector<unsigned> FontAtlas::Decode(std::string_view text) {
    std::vector<unsigned> out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= text.size()) {
            out.push_back('?');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For the bytes C3 A9, extra is 1, the mask
        // 0x1F leaves 3, and (3 << 6) | 0x29 gives 233.
        unsigned cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : '?');
        // After a bad sequence only the lead byte is skipped, so a valid character right behind it
        // is still read.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

Vector2 FontAtlas::Measure(std::string_view text, float size, bool bold, bool italic) const {
    if (!Loaded()) return TextMeasurer::Measure(text, size, bold, italic);
    const float k = size / BakedSize();
    float width = 0;
    for (unsigned cp : Decode(text)) width += GetGlyph(cp).advance * k;
    // Bold widens the whole string once, not each glyph: by 1 unit at size 20.
    if (bold) width += size * 0.05f;
    return {width, LineHeight(size)};
}

float FontAtlas::LineHeight(float size) const {
    if (!Loaded()) return TextMeasurer::LineHeight(size);
    return m_lineHeight * size / BakedSize();
}

}  // namespace cw
