#pragma once
// Draws the interface's draw list (engine/ui/UiDrawList.h) over the frame in screen
// pixels: plain and textured images, filled images (horizontal, vertical, radial),
// rich-text runs with the font atlas, clip rectangles as scissor boxes. A sprite the
// texture library does not know is an item icon that has no picture yet: a coloured tile
// with the item's first letter.

#include <memory>
#include <string>
#include <vector>

#include "engine/gl/FontAtlas.h"
#include "engine/gl/GlProgram.h"
#include "engine/gl/GpuMesh.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/UiDrawList.h"

namespace cw {

class TextureLibrary;

class UiDrawer {
public:
    /// Compiles the shader and bakes the font; false when the shader does not build.
    bool Init(TextureLibrary& textures);
    /// The font in use (also installed as the layout's text measurer while it lives).
    const FontAtlas& Font() const { return m_font; }
    UiDrawer() = default;
    ~UiDrawer();
    UiDrawer(const UiDrawer&) = delete;
    UiDrawer& operator=(const UiDrawer&) = delete;

    /// Draws `commands` onto a `width` x `height` framebuffer.
    void Draw(const std::vector<UiDrawCommand>& commands, int width, int height);
    /// Draws one line of text with its top-left corner at (x, y) in pixels (readouts).
    void DrawLabel(const std::string& text, float x, float y, float size, const Color& color,
                   const Color& background, int width, int height);
    /// The size in pixels of the box `DrawLabel` draws for `text` (to place it by its size).
    Vector2 LabelSize(const std::string& text, float size) const;

    /// The triangles of a filled image: positions in the image's unit square (0..1, y up).
    static std::vector<Vector2> FillPolygon(const UiDrawCommand& image);

private:
    struct Batch {
        unsigned texture = 0;
        bool alphaOnly = false;
        std::vector<GpuVertex> vertices;
        std::vector<uint32_t> indices;
    };
    void Flush(int width, int height);
    void Use(unsigned texture, bool alphaOnly, int width, int height);
    void Quad(const Vector2 p[4], const Vector2 uv[4], const Color& color);
    void Image(const UiDrawCommand& c, int width, int height);
    void TextBlock(const UiDrawCommand& c, int width, int height);
    float Glyphs(const std::string& text, float x, float baseline, float size, const Color& color, bool bold,
                 bool italic);

    TextureLibrary* m_textures = nullptr;
    FontAtlas m_font;
    unsigned m_fontTexture = 0;
    GlProgram m_program;
    std::unique_ptr<GpuMesh> m_mesh;
    Batch m_batch;
    std::vector<Rect> m_clips;
    int m_width = 1, m_height = 1;
};

}  // namespace cw
