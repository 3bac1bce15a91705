#pragma once
// Bakes a terrain's layer textures, blended by their weights, into its albedo texture (see
// TerrainDrawer): the ground pieces drawn in the terrain's uv space into a framebuffer, then
// mipmapped. Leaves the default framebuffer bound; the caller sets its viewport and state
// again afterwards.

#include "engine/gl/GlProgram.h"
#include "engine/gl/TerrainDrawer.h"
#include "engine/math/Vector3.h"

namespace cw {

class TextureLibrary;

class TerrainBaker {
public:
    TerrainBaker() = default;
    ~TerrainBaker();
    TerrainBaker(const TerrainBaker&) = delete;
    TerrainBaker& operator=(const TerrainBaker&) = delete;

    /// Builds the shader; false when it does not build.
    bool Init();
    /// Bakes `meshes.albedo` from the layers of a terrain standing at `position`.
    void Bake(const TerrainDrawer::Meshes& meshes, const Vector3& position, TextureLibrary& textures);

private:
    GlProgram m_program;
    unsigned m_framebuffer = 0;
};

}  // namespace cw
