/*
 * Turns a list of interface commands into textured triangles and draws them in list order, later
 * ones over earlier ones. Images, glyphs and icon tiles are all appended to one shared batch; Use
 * sends that batch to GL when the texture or the alpha-only mode changes, and Draw does so around
 * clip changes and at the end. Init must succeed before anything is drawn, and the texture library
 * passed to it must outlive the drawing. Coordinates are pixels with y growing upwards. Text is
 * laid out here line by line from the font atlas and is skipped when no font was loaded.
 */
#include "engine/gl/UiDrawer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

#include "engine/gl/Shaders.h"
#include "engine/gl/TextureLibrary.h"

namespace cw {

namespace {
constexpr float kPi = 3.14159265358979f;

// Maps a point of the unit square into the quad by mixing along the bottom and top edges, then
// between them. With corners (0,0), (0,10), (20,10), (20,0), the point (0.25, 0.5) lands on (5,
// 5).
Vector2 Bilinear(const std::array<Vector2, 4>& c, const Vector2& t) {
    // corners: bottom-left, top-left, top-right, bottom-right
    const Vector2 bottom = c[0] + (c[3] - c[0]) * t.x;
    const Vector2 top = c[1] + (c[2] - c[1]) * t.x;
    return bottom + (top - bottom) * t.y;
}

// Where the ray from the centre of the unit square at `angle` (0 = up, growing clockwise)
// leaves the square.
Vector2 SquareEdge(float angle) {
    const Vector2 d{std::sin(angle), std::cos(angle)};
    // Stretches the direction until its larger component is 0.5, which puts the point on the edge:
    // a quarter of pi gives the corner (1, 1), half of pi gives (1, 0.5). Sine and cosine are
    // never both zero, so the division holds.
    const float k = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
    return Vector2{0.5f, 0.5f} + d * k;
}

// The tile colour of an icon: a stable pleasant hue from its name.
Color TileColor(const std::string& name) {
    // Equal names hash equally within one run, so a tile keeps its hue from frame to frame. The
    // remainder over 360 keeps the hue in [0, 1).
    const size_t h = std::hash<std::string>{}(name);
    return Color::HSVToRGB(static_cast<float>(h % 360) / 360.0f, 0.45f, 0.65f);
}

// Strips the prefixes in the listed order, then takes the first letter or digit in upper case:
// "icon:iron_sword" gives "I". A name without one gives "?".
std::string IconLetter(std::string name) {
    for (const char* prefix : {"icon:", "Icon_", "icon_", "Icon:"})
        if (name.rfind(prefix, 0) == 0) name = name.substr(std::char_traits<char>::length(prefix));
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)))
            return std::string(1, static_cast<char>(std::toupper(c)));
    return "?";
}
}  // namespace

UiDrawer::~UiDrawer() {
    // The measurer may have been replaced since Init, so it is removed only when it is still this
    // font; otherwise the layout would be left pointing at a destroyed object.
    if (&TextMeasurer::Current() == &m_font) TextMeasurer::Install(nullptr);
}

bool UiDrawer::Init(TextureLibrary& textures) {
    m_textures = &textures;
    // Only a shader failure makes Init fail. A missing font still returns true, and images are
    // then drawn without text or icon letters.
    if (!m_program.Build("interface", Shaders::kUiVertex, Shaders::kUiFragment)) return false;
    m_mesh = std::make_unique<GpuMesh>();
    if (m_font.Load(FontAtlas::DefaultPaths())) {
        const int n = FontAtlas::AtlasSize();
        std::vector<unsigned char> rgba(static_cast<size_t>(n) * n * 4);
        // The atlas rows run top first; textures here run bottom first: flip while copying.
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Row 0 of the texture reads atlas row n - 1, the last one.
                const unsigned char a = m_font.Pixels()[static_cast<size_t>(n - 1 - y) * n + x];
                unsigned char* o = &rgba[(static_cast<size_t>(y) * n + x) * 4];
                // Coverage goes into all four channels, so it is the same whichever one the shader
                // samples.
                o[0] = o[1] = o[2] = o[3] = a;
            }
        m_fontTexture = textures.Create("font:atlas", n, n, rgba.data(), false);
        TextMeasurer::Install(&m_font);
    }
    return true;
}

// Returns three points per triangle, or an empty list when nothing is filled. Image uses the same
// points as texture coordinates, so a partial fill cuts the picture off instead of squeezing it.
std::vector<Vector2> UiDrawer::FillPolygon(const UiDrawCommand& c) {
    const float f = std::clamp(c.fillAmount, 0.0f, 1.0f);
    std::vector<Vector2> tris;
    if (c.imageType != Image::Type::Filled || f >= 1) {
        tris = {{0, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 1}, {1, 0}};
        return tris;
    }
    if (f <= 0) return tris;
    if (c.fillMethod == Image::FillMethod::Horizontal || c.fillMethod == Image::FillMethod::Vertical) {
        // A fill of 0.25 covers 0 to 0.25, or 0.75 to 1 when it starts from the far end.
        float lo = c.fillFromEnd ? 1 - f : 0, hi = c.fillFromEnd ? 1 : f;
        if (c.fillMethod == Image::FillMethod::Horizontal)
            tris = {{lo, 0}, {lo, 1}, {hi, 1}, {lo, 0}, {hi, 1}, {hi, 0}};
        else
            tris = {{0, lo}, {0, hi}, {1, hi}, {0, lo}, {1, hi}, {1, lo}};
        return tris;
    }
    // Radial: a fan about the centre from the top, clockwise unless told otherwise, cut at
    // the corners so the fan follows the square's edge.
    const float total = f * 2 * kPi;
    const float sign = c.fillClockwise ? 1.0f : -1.0f;
    // Half a turn gives the angles 0, pi/4, 3pi/4 and pi, thus three triangles. The corner test is
    // strict, so a fill ending exactly on a corner does not add that angle twice.
    std::vector<float> angles{0};
    for (float corner : {kPi / 4, 3 * kPi / 4, 5 * kPi / 4, 7 * kPi / 4})
        if (corner < total) angles.push_back(corner);
    angles.push_back(total);
    const Vector2 centre{0.5f, 0.5f};
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        // A negative angle mirrors the point left to right, which turns the fan the other way; the
        // points are then swapped to keep the winding.
        const Vector2 a = SquareEdge(sign * angles[i]), b = SquareEdge(sign * angles[i + 1]);
        // Clockwise around the centre whichever way the fan turns.
        if (c.fillClockwise)
            tris.insert(tris.end(), {centre, a, b});
        else
            tris.insert(tris.end(), {centre, b, a});
    }
    return tris;
}

// Must be called before adding vertices that need this texture. The waiting batch is flushed
// first, under its old texture and mode, and only then are the new ones stored. Consecutive
// commands with the same pair share one draw call.
void UiDrawer::Use(unsigned texture, bool alphaOnly, int width, int height) {
    if (texture != m_batch.texture || alphaOnly != m_batch.alphaOnly) {
        Flush(width, height);
        m_batch.texture = texture;
        m_batch.alphaOnly = alphaOnly;
    }
}

void UiDrawer::Flush(int width, int height) {
    // Callers flush freely, since an empty batch costs nothing; the chosen texture and mode stay
    // in place for the next vertices.
    if (m_batch.indices.empty()) return;
    m_program.Use();
    glUniform2f(m_program.Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    m_program.Set("uAlphaOnly", m_batch.alphaOnly ? 1 : 0);
    m_program.Set("uTex0", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_batch.texture);
    m_mesh->Upload(m_batch.vertices, m_batch.indices, true);
    m_mesh->Draw();
    m_batch.vertices.clear();
    m_batch.indices.clear();
}

// Takes the points in order around the quad and adds them to the current batch; the caller has
// already chosen the texture through Use.
void UiDrawer::Quad(const Vector2 p[4], const Vector2 uv[4], const Color& color) {
    const uint32_t base = static_cast<uint32_t>(m_batch.vertices.size());
    for (int i = 0; i < 4; ++i)
        m_batch.vertices.push_back(
            {{p[i].x, p[i].y, 0}, {0, 0, 1}, {uv[i].x, uv[i].y}, {color.r, color.g, color.b, color.a}});
    // Indices count from the start of the batch: with 8 vertices already waiting, the quad adds 8,
    // 9, 10 and 8, 10, 11.
    m_batch.indices.insert(m_batch.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void UiDrawer::Image(const UiDrawCommand& c, int width, int height) {
    // An image with no sprite at all is not an icon: it keeps the command's own colour and gets no
    // letter.
    const bool icon = !c.sprite.empty() && !TextureLibrary::IsKnown(c.sprite);
    const unsigned texture = m_textures->Get(icon ? std::string() : c.sprite);
    Use(texture, false, width, height);
    // The tile hue is multiplied by the command's colour, so tinting and fading also work on
    // placeholder icons.
    const Color color = icon ? c.color * TileColor(c.sprite) : c.color;
    const std::vector<Vector2> tris = FillPolygon(c);
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const uint32_t base = static_cast<uint32_t>(m_batch.vertices.size());
        for (int k = 0; k < 3; ++k) {
            // The fill point serves twice: mapped through the corners it is the screen position,
            // and unchanged it is the texture coordinate.
            const Vector2 p = Bilinear(c.corners, tris[i + k]);
            m_batch.vertices.push_back({{p.x, p.y, 0},
                                        {0, 0, 1},
                                        {tris[i + k].x, tris[i + k].y},
                                        {color.r, color.g, color.b, color.a}});
        }
        m_batch.indices.insert(m_batch.indices.end(), {base, base + 1, base + 2});
    }
    if (icon && m_font.Loaded()) {
        const float w = std::fabs(c.corners[3].x - c.corners[0].x),
                    h = std::fabs(c.corners[1].y - c.corners[0].y);
        // The letter takes 60% of the shorter side, so a 100 x 50 tile gets size 30.
        const float size = std::min(w, h) * 0.6f;
        const std::string letter = IconLetter(c.sprite);
        const Vector2 measured = m_font.Measure(letter, size, true, false);
        const Vector2 centre = (c.corners[0] + c.corners[2]) * 0.5f;
        // Switching to the font texture flushes the tile first, which puts the letter on top of
        // it.
        Use(m_fontTexture, true, width, height);
        // The baseline sits 0.35 of the size below the middle, 10.5 pixels at size 30, so that a
        // capital looks centred. The letter takes its alpha from the command and fades with the
        // tile.
        Glyphs(letter, centre.x - measured.x * 0.5f, centre.y - size * 0.35f, size, Color{1, 1, 1, c.color.a},
               true, false);
    }
}

// Adds one quad per visible character and returns the pen position after the last one, which lets
// TextBlock continue a line with the next run. The caller must have selected the font texture.
float UiDrawer::Glyphs(const std::string& text, float x, float baseline, float size, const Color& color,
                       bool bold, bool italic) {
    // Glyph metrics are stored for the baked size; this factor brings them to the requested one.
    const float k = size / FontAtlas::BakedSize();
    for (unsigned cp : FontAtlas::Decode(text)) {
        const FontAtlas::Glyph& g = m_font.GetGlyph(cp);
        const float slant = italic ? 0.2f : 0;
        const float x0 = x + g.x0 * k, x1 = x + g.x1 * k, y0 = baseline + g.y0 * k, y1 = baseline + g.y1 * k;
        // Italic shears around the baseline: a point 10 pixels above it moves 2 pixels right, one
        // below it moves left, and the baseline itself stays put.
        const Vector2 p[4] = {{x0 + slant * (y0 - baseline), y0},
                              {x0 + slant * (y1 - baseline), y1},
                              {x1 + slant * (y1 - baseline), y1},
                              {x1 + slant * (y0 - baseline), y0}};
        const Vector2 uv[4] = {{g.u0, g.v0}, {g.u0, g.v1}, {g.u1, g.v1}, {g.u1, g.v0}};
        // A space adds no quad but still moves the pen.
        if (cp != ' ') {
            Quad(p, uv, color);
            if (bold) {  // a second pass a little to the right thickens the strokes
                Vector2 q[4];
                // The shift is 5% of the size but at least 0.75 pixels, so small text still
                // thickens: size 20 moves 1 pixel, size 10 moves 0.75 instead of 0.5.
                for (int i = 0; i < 4; ++i) q[i] = p[i] + Vector2{std::max(size * 0.05f, 0.75f), 0};
                Quad(q, uv, color);
            }
        }
        x += g.advance * k;
    }
    return x;
}

// Works in passes: split the runs into lines, measure each line, then place them. Centred and
// right or lower alignment need the widths and the total height before the first glyph can be put
// down. Nothing is wrapped or cut here, so long text runs past the rectangle unless a clip is
// active.
void UiDrawer::TextBlock(const UiDrawCommand& c, int width, int height) {
    if (!m_font.Loaded()) return;
    Use(m_fontTexture, true, width, height);
    // Lines of runs: a '\n' inside a run starts a new line.
    struct Piece {
        std::string text;
        // Points into the command's own runs, which outlive this call.
        const TextRun* run;
    };
    // Starting with one line keeps lines.back() valid for the first run.
    std::vector<std::vector<Piece>> lines(1);
    for (const TextRun& run : c.runs) {
        size_t start = 0;
        for (;;) {
            const size_t nl = run.text.find('\n', start);
            // The piece is added even when it is empty, so a blank line still takes its height
            // from its run. "a\n" yields the line "a" and an empty second line.
            lines.back().push_back(
                {run.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start), &run});
            if (nl == std::string::npos) break;
            lines.emplace_back();
            start = nl + 1;
        }
    }
    std::vector<float> widths, heights;
    float total = 0;
    for (const auto& line : lines) {
        float w = 0, h = 0;
        for (const Piece& p : line) {
            w += m_font.Measure(p.text, static_cast<float>(p.run->size), p.run->bold, p.run->italic).x;
            // The tallest run sets the height of the whole line.
            h = std::max(h, m_font.LineHeight(static_cast<float>(p.run->size)));
        }
        if (h == 0 && !c.runs.empty()) h = m_font.LineHeight(static_cast<float>(c.runs.front().size));
        widths.push_back(w);
        heights.push_back(h);
        total += h;
    }
    // Only the box around the corners counts, so text stays upright even when the corners are
    // rotated or flipped.
    const float left = std::min({c.corners[0].x, c.corners[1].x, c.corners[2].x, c.corners[3].x});
    const float right = std::max({c.corners[0].x, c.corners[1].x, c.corners[2].x, c.corners[3].x});
    const float bottom = std::min({c.corners[0].y, c.corners[1].y, c.corners[2].y, c.corners[3].y});
    const float top = std::max({c.corners[0].y, c.corners[1].y, c.corners[2].y, c.corners[3].y});
    const int a = static_cast<int>(c.alignment);
    // The alignment counts row by row: 5 gives column 2 and row 1, the right side at middle
    // height.
    const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    // This is the top of the text block. Between 0 and 100 with a total of 40, the middle row
    // starts at 70 and ends at 30.
    float y = row == 0 ? top : row == 1 ? (top + bottom + total) * 0.5f : bottom + total;
    for (size_t i = 0; i < lines.size(); ++i) {
        float x = column == 0 ? left : column == 1 ? (left + right - widths[i]) * 0.5f : right - widths[i];
        // The baseline lies 80% of the line height below the line's top, leaving the rest for
        // descenders. Runs of different sizes share it.
        const float baseline = y - heights[i] * 0.8f;
        for (const Piece& p : lines[i])
            x = Glyphs(p.text, x, baseline, static_cast<float>(p.run->size), p.run->color, p.run->bold,
                       p.run->italic);
        y -= heights[i];
    }
}

void UiDrawer::Draw(const std::vector<UiDrawCommand>& commands, int width, int height) {
    if (!m_program.Valid()) return;
    // Overlap is decided by command order alone, so depth testing goes off, and culling too, since
    // a quad's winding depends on its corners. These settings and blending are not restored on
    // return.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses a factor of one for the source: half-transparent paint over an empty target
    // leaves alpha 0.5, where the colour factors would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, width, height);
    // Drops clips left by an earlier list whose pushes and pops did not match.
    m_clips.clear();
    glDisable(GL_SCISSOR_TEST);
    for (const UiDrawCommand& c : commands) {
        switch (c.kind) {
            case UiDrawCommand::Kind::Image:
                Image(c, width, height);
                break;
            case UiDrawCommand::Kind::Text:
                TextBlock(c, width, height);
                break;
            case UiDrawCommand::Kind::PushClip:
            case UiDrawCommand::Kind::PopClip: {
                // The scissor box applies when triangles are drawn, not when they are batched, so
                // what is waiting must go out under the old box.
                Flush(width, height);
                if (c.kind == UiDrawCommand::Kind::PushClip) {
                    Rect r = c.clip;
                    if (!m_clips.empty()) {  // nested clips intersect
                        const Rect& o = m_clips.back();
                        const float x0 = std::max(r.xMin(), o.xMin()), y0 = std::max(r.yMin(), o.yMin());
                        const float x1 = std::min(r.xMax(), o.xMax()), y1 = std::min(r.yMax(), o.yMax());
                        // Clips that do not overlap become an empty box instead of one with
                        // negative size, which glScissor rejects: 0 to 10 and 20 to 30 give x0 =
                        // 20 and width 0.
                        r = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
                    }
                    // The stored box is already cut by its parents, so the top one alone is
                    // enough, and popping it brings the parent's box back.
                    m_clips.push_back(r);
                } else if (!m_clips.empty()) {
                    m_clips.pop_back();
                }
                if (m_clips.empty()) {
                    glDisable(GL_SCISSOR_TEST);
                } else {
                    const Rect& r = m_clips.back();
                    glEnable(GL_SCISSOR_TEST);
                    // glScissor measures from the lower left corner, as the clip rectangles do,
                    // and takes whole pixels.
                    glScissor(static_cast<int>(std::floor(r.xMin())), static_cast<int>(std::floor(r.yMin())),
                              static_cast<int>(std::ceil(r.width)), static_cast<int>(std::ceil(r.height)));
                }
                break;
            }
        }
    }
    // Sends out whatever the last commands left in the batch.
    Flush(width, height);
    glDisable(GL_SCISSOR_TEST);
}

// Must use the same measurement and padding as DrawLabel. Text of 100 x 24 at size 20 has a
// padding of 6 and gives 112 x 36.
Vector2 UiDrawer::LabelSize(const std::string& text, float size) const {
    const Vector2 m = m_font.Measure(text, size, false, false);
    const float pad = size * 0.3f;
    return {m.x + 2 * pad, m.y + 2 * pad};
}

// Builds a background box and a text command and runs them through Draw, which resets the clips
// and the viewport; it is therefore meant to be called between draw lists, not from inside one.
void UiDrawer::DrawLabel(const std::string& text, float x, float y, float size, const Color& color,
                         const Color& background, int width, int height) {
    if (!m_program.Valid() || !m_font.Loaded()) return;
    UiDrawCommand box;
    const Vector2 m = m_font.Measure(text, size, false, false);
    const float pad = size * 0.3f;
    // The box hangs down from y, since y grows upwards and the given point is its top left corner.
    box.corners = {Vector2{x, y - m.y - 2 * pad}, Vector2{x, y}, Vector2{x + m.x + 2 * pad, y},
                   Vector2{x + m.x + 2 * pad, y - m.y - 2 * pad}};
    box.color = background;
    UiDrawCommand label;
    label.kind = UiDrawCommand::Kind::Text;
    label.corners = {Vector2{x + pad, y - m.y - pad}, Vector2{x + pad, y - pad},
                     Vector2{x + pad + m.x, y - pad}, Vector2{x + pad + m.x, y - m.y - pad}};
    TextRun run;
    run.text = text;
    run.color = color;
    run.size = static_cast<int>(size);
    label.runs = {run};
    // The box comes first so that the text lands on top of it.
    Draw({box, label}, width, height);
}

}  // namespace cw
