/*
 * Renders depth as seen from one light into a square texture made for comparing look-ups. Init
 * must succeed first, with a GL context current; each map is then a Begin, the draws with one of
 * the two depth programs, and an End. The framebuffer is made once, while its texture is replaced
 * when the requested size changes. LightViewProjection uses none of this state and only computes a
 * matrix.
 */
#include "engine/gl/ShadowMap.h"

#include <epoxy/gl.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/gl/Shaders.h"

namespace cw {

// The id stays 0 when Init was not run or failed; otherwise the GL context must still be current
// here.
ShadowMap::~ShadowMap() {
    if (m_framebuffer) glDeleteFramebuffers(1, &m_framebuffer);
}

bool ShadowMap::Init() {
    if (!m_program.Build("shadow", Shaders::kShadowVertex, Shaders::kShadowFragment,
                         "#define INSTANCED 0\n") ||
        !m_instanced.Build("shadow instanced", Shaders::kShadowVertex, Shaders::kShadowFragment,
                           "#define INSTANCED 1\n"))
        return false;
    glGenFramebuffers(1, &m_framebuffer);
    return true;
}

bool ShadowMap::Begin(int size) {
    // Without a successful Init this returns before any GL state is touched.
    if (!m_framebuffer || size < 1) return false;
    if (size != m_size || !m_texture.Id()) {
        m_texture.Create();
        glBindTexture(GL_TEXTURE_2D, m_texture.Id());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        // Linear filtering of a compared depth texture gives each look-up a 2 x 2 blend.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_texture.Id(), 0);
        // There is no colour attachment, so drawing and reading colour are switched off; desktop
        // GL would otherwise call the framebuffer incomplete.
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        m_size = size;
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("No shadows: the shadow map's framebuffer is incomplete.");
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            m_texture.Reset();
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glViewport(0, 0, size, size);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // glClear obeys the depth mask and the scissor box, so both are set before the clear;
    // otherwise old depth could survive.
    glDepthMask(GL_TRUE);
    // The ground is one-sided and must cast too: both faces, pushed back a little.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    glClear(GL_DEPTH_BUFFER_BIT);
    m_program.Use();
    return true;
}

// Undoes only the polygon offset, the culling and the binding; scissor, blend and depth settings
// stay as Begin left them.
void ShadowMap::End() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Matrix4x4 ShadowMap::LightViewProjection(const Vector3& direction, const Vector3& centre, float radius,
                                         int size) {
    const Vector3 d = direction.SqrMagnitude() > 1e-8f ? direction.Normalized() : Vector3::Down();
    // Straight down has no horizon to take "up" from: use the world's forward then.
    const Vector3 up = std::fabs(d.y) > 0.99f ? Vector3::Forward() : Vector3::Up();
    // The eye stands kDepthReach before the centre and the depth range is twice that, so the
    // centre lies midway in depth.
    const Matrix4x4 view = Matrix4x4::LookAt(centre - d * kDepthReach, centre, up);
    Matrix4x4 viewProj = Matrix4x4::Ortho(-radius, radius, -radius, radius, 0, 2 * kDepthReach) * view;
    // Whole texels: move the map so that the world's origin falls on a texel corner.
    const Vector3 origin = viewProj.MultiplyPoint(Vector3::Zero());
    // Clip space is 2 wide: a size of 4 makes a texel 0.5, so an origin at 0.6 rounds to 0.5 and
    // the map shifts by -0.1.
    const float texel = 2.0f / static_cast<float>(size);
    const Vector3 snap{std::round(origin.x / texel) * texel - origin.x,
                       std::round(origin.y / texel) * texel - origin.y, 0};
    return Matrix4x4::Translate(snap) * viewProj;
}

}  // namespace cw
