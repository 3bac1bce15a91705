#pragma once
// The interface font: DejaVu Sans (Debian's fonts-dejavu-core) baked once with
// stb_truetype into one texture, for Latin-1 characters; other characters draw as '?'.
// It also measures text for the layout code (a TextMeasurer with the font's metrics).

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/TextMeasurer.h"

namespace cw {

class FontAtlas : public TextMeasurer {
public:
    struct Glyph {
        float x0, y0, x1, y1;  // box relative to the pen on the baseline, y up, at the baked size
        float u0, v0, u1, v1;  // v from the bottom row of the uploaded (flipped) atlas
        float advance;
    };

    /// Loads the first font file that exists among `paths` and bakes it; false when none
    /// loads (the atlas then stays empty and measures nothing).
    bool Load(const std::vector<std::string>& paths);
    bool Loaded() const { return !m_pixels.empty(); }
    /// The usual places of DejaVu Sans.
    static std::vector<std::string> DefaultPaths();

    /// Alpha coverage, AtlasSize() x AtlasSize(), row 0 at the top.
    const std::vector<unsigned char>& Pixels() const { return m_pixels; }
    static constexpr int AtlasSize() { return 512; }
    static constexpr float BakedSize() { return 32; }
    /// The glyph of a code point ('?' for ones the atlas lacks).
    const Glyph& GetGlyph(unsigned codepoint) const;
    /// Distance from the baseline to the top of a line, at the baked size.
    float Ascent() const { return m_ascent; }

    Vector2 Measure(std::string_view text, float size, bool bold, bool italic) const override;
    float LineHeight(float size) const override;

    /// Decodes UTF-8 into code points (bad bytes read as '?').
    static std::vector<unsigned> Decode(std::string_view text);

private:
    std::vector<unsigned char> m_pixels;
    std::array<Glyph, 224> m_glyphs{};  // code points 32..255
    float m_ascent = 0, m_lineHeight = 0;
};

}  // namespace cw
