/*
 * Keeps one GL texture per name and paints the built-in ones on the processor the first time they
 * are asked for. Get maps an unrecognised name to "white", looks in the map, and only on a miss
 * fills a pixel buffer from layered noise or a radial falloff and hands it to Create. Create
 * uploads the pixels and records the id in the same map, so pixels supplied by other code and
 * painted ones share names and lifetime. All of it except IsKnown and the noise helpers needs a
 * current GL context, the destructor included.
 */
#include "engine/gl/TextureLibrary.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/ModelIcons.h"
#include "engine/render/TexturePaint.h"

namespace cw {

namespace {
// Hash noise on a lattice, smoothed; tiles seamlessly with the period of the lattice.
float Lattice(int x, int y, int period, uint32_t seed) {
    // In C++ the remainder of a negative number is negative, hence the second step: with period 8,
    // -1 gives -1, then 7. Lattice column 8 becomes 0, which is what joins the right edge to the
    // left.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Keeps 16 bits of the hash, so the result lies in [0, 1] with both ends possible.
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

float Smooth(float x, float y, int period, uint32_t seed) {
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const float fx = x - ix, fy = y - iy;
    // Eases the weights so that the slope is zero at lattice points and no creases show there:
    // 0.25 becomes 0.0625 * 2.5 = 0.156.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = Lattice(ix, iy, period, seed), b = Lattice(ix + 1, iy, period, seed);
    const float c = Lattice(ix, iy + 1, period, seed), d = Lattice(ix + 1, iy + 1, period, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

uint8_t Byte(float v) {
    // Adding 0.5 before the cast rounds to nearest: 0.5 gives 128, and 1 gives 255.5, cut to 255.
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

TextureLibrary::~TextureLibrary() {
    for (auto& [name, id] : m_textures) glDeleteTextures(1, &id);
}

bool TextureLibrary::IsKnown(const std::string& name) {
    return name == "particle" || FindTexturePaint(name) != nullptr || ModelIcons::IsIconSprite(name);
}

unsigned TextureLibrary::Create(const std::string& name, int width, int height, const unsigned char* rgba,
                                bool repeat) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Reusing a name deletes its former texture, so ids handed out earlier for that name must not
    // be used any more.
    if (auto it = m_textures.find(name); it != m_textures.end()) glDeleteTextures(1, &it->second);
    m_textures[name] = id;
    return id;
}

unsigned TextureLibrary::Get(const std::string& requested) {
    const std::string name = IsKnown(requested) ? requested : std::string("white");
    if (auto it = m_textures.find(name); it != m_textures.end()) return it->second;
    constexpr int kSize = 128;
    std::vector<uint8_t> px(kSize * kSize * 4, 255);
    if (name == "particle") {
        // A soft round spot: white, alpha falling off towards the rim.
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
                // Corners lie further than 1 from the centre, so the clamp makes them fully
                // transparent. Halfway out, a is 0.5 and its square stores alpha 64.
                const float r = std::sqrt(dx * dx + dy * dy);
                const float a = std::clamp(1 - r, 0.0f, 1.0f);
                px[(y * kSize + x) * 4 + 3] = Byte(a * a);
            }
        return Create(name, kSize, kSize, px.data(), false);
    }
    if (const TexturePaint* paint = FindTexturePaint(name)) {
        const TexturePaint& p = *paint;
        const uint32_t seed = static_cast<uint32_t>(name.size() * 31 + name[0]);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float fx = static_cast<float>(x) / kSize, fy = static_cast<float>(y) / kSize;
                // Each octave's period equals its number of cells across the texture, so it wraps
                // at the border. The weights add up to 1, keeping n in [0, 1].
                float n = 0.5f * Smooth(fx * 8, fy * 8, 8, seed) +
                          0.3f * Smooth(fx * 16, fy * 16, 16, seed + 1) +
                          0.2f * Smooth(fx * 32, fy * 32, 32, seed + 2);
                if (p.streaks > 0)
                    n = (1 - p.streaks) * n + p.streaks * Smooth(fx * 24, fy * 2, 24, seed + 3);
                // Noise 0.2 lets brightness vary between 0.8 and 1.2 of the base colour; n = 0.75
                // gives 1.1.
                const float k = 1 + (n - 0.5f) * 2 * p.noise;
                uint8_t* o = &px[(y * kSize + x) * 4];
                o[0] = Byte(p.base.r * k);
                o[1] = Byte(p.base.g * k);
                o[2] = Byte(p.base.b * k);
            }
        return Create(name, kSize, kSize, px.data(), true);
    }
    return Create("white", 4, 4, px.data(), true);
}

}  // namespace cw
