#pragma once
// The depth map of the light that casts the sun's (or at night the moon's) shadows over
// the area around the view: one square map, drawn from the light with an orthographic
// projection before the cameras draw, then sampled by the lit shaders (one look-up for a
// hard-edged light, four for a soft one).

#include "engine/gl/GlProgram.h"
#include "engine/gl/GlTexture.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace cw {

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    /// Builds the depth-only shader; false when it does not build.
    bool Init();
    /// Makes the map `size` texels a side (when it is not already) and starts drawing into
    /// it: its framebuffer and viewport, depth cleared, the depth program in use. False when
    /// the framebuffer cannot be made (nothing is bound then).
    bool Begin(int size);
    /// Back to the default framebuffer (the caller sets its viewport again).
    void End();
    GlProgram& Program() { return m_program; }
    /// The depth program of copies drawn in one call (per-copy model matrices).
    GlProgram& InstancedProgram() { return m_instanced; }
    unsigned Texture() const { return m_texture.Id(); }

    /// The light's view-projection for a map of `size` texels covering `radius` metres
    /// around `centre` for a light travelling along `direction`. It is snapped to whole
    /// texels, so shadow edges stay put while the centre moves.
    static Matrix4x4 LightViewProjection(const Vector3& direction, const Vector3& centre, float radius,
                                         int size);
    /// How far in front of the centre the map reaches towards the light (metres).
    static constexpr float kDepthReach = 200;

private:
    GlProgram m_program, m_instanced;
    GlTexture m_texture;
    unsigned m_framebuffer = 0;
    int m_size = 0;
};

}  // namespace cw
