/*
 * Paints a terrain's four tiled layers once into a single albedo texture, so that drawing the
 * ground later needs one look-up instead of four. Bake allocates the texture, attaches it to its
 * own framebuffer, draws the ground pieces in uv space and then builds the mipmaps. It needs a
 * successful Init and leaves the viewport changed and depth test, culling, blending and scissor
 * off, so the caller must set what it needs next.
 */
#include "engine/gl/TerrainBaker.h"

#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/gl/Shaders.h"
#include "engine/gl/TextureLibrary.h"
#include "engine/math/Matrix4x4.h"

namespace cw {

TerrainBaker::~TerrainBaker() {
    if (m_framebuffer) glDeleteFramebuffers(1, &m_framebuffer);
}

bool TerrainBaker::Init() {
    if (!m_program.Build("terrain bake", Shaders::kTerrainBakeVertex, Shaders::kTerrainBakeFragment))
        return false;
    glGenFramebuffers(1, &m_framebuffer);
    return true;
}

void TerrainBaker::Bake(const TerrainDrawer::Meshes& meshes, const Vector3& position,
                        TextureLibrary& textures) {
    const int size = meshes.albedoSize;
    if (!m_framebuffer || !meshes.albedo || size < 1) return;
    glBindTexture(GL_TEXTURE_2D, meshes.albedo);
    // Only level 0 gets storage here; the mipmapped filter makes the texture complete for sampling
    // once the smaller levels are generated at the end.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, meshes.albedo, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Cannot bake the terrain's layers: the framebuffer is incomplete.");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    glViewport(0, 0, size, size);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    // Laid out by uv, triangles may wind the other way than in the world, so culling could drop
    // them.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    m_program.Use();
    m_program.Set("uModel", Matrix4x4::Translate(position));
    float tiles[8];
    for (int i = 0; i < 4; ++i) {
        // For i = 2 the name becomes "uTex2", read from unit 2, and its tile sizes go to tiles[4]
        // and tiles[5].
        char name[8] = "uTex0";
        name[4] = static_cast<char>('0' + i);
        m_program.Set(name, i);
        glActiveTexture(GL_TEXTURE0 + i);
        glBindTexture(GL_TEXTURE_2D, textures.Get(meshes.layerTextures[i]));
        tiles[i * 2] = meshes.layerTiles[i][0];
        tiles[i * 2 + 1] = meshes.layerTiles[i][1];
    }
    glUniform2fv(m_program.Uniform("uTile"), 4, tiles);
    for (const TerrainDrawer::Piece& piece : meshes.pieces) piece.ground->Draw();
    glActiveTexture(GL_TEXTURE0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The loop bound layer textures over the albedo, so it is bound again before its mipmaps are
    // made from the finished picture.
    glBindTexture(GL_TEXTURE_2D, meshes.albedo);
    glGenerateMipmap(GL_TEXTURE_2D);
}

}  // namespace cw
