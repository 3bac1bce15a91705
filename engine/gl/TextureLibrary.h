#pragma once
// GL textures by name. The game ships no image files yet, so the names of the palette
// (engine/render/TexturePaint.h, set by the game's content) and "particle" are painted in
// code with a little noise; any other name is plain white, so a material's colour shows.

#include <string>
#include <unordered_map>

namespace cw {

class TextureLibrary {
public:
    TextureLibrary() = default;
    ~TextureLibrary();
    TextureLibrary(const TextureLibrary&) = delete;
    TextureLibrary& operator=(const TextureLibrary&) = delete;

    /// The texture called `name` (white for an empty or unknown name), made on first use.
    unsigned Get(const std::string& name);
    /// True when `name` is one of the painted textures.
    static bool IsKnown(const std::string& name);
    /// A texture from RGBA8 pixels (rows bottom first); owned by the library.
    unsigned Create(const std::string& name, int width, int height, const unsigned char* rgba, bool repeat);

private:
    std::unordered_map<std::string, unsigned> m_textures;
};

}  // namespace cw
