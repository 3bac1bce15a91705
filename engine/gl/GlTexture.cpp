/*
 * Move assignment deletes the texture held, takes the other's name and zeroes the source, leaving
 * one owner for that name.
 */
#include "engine/gl/GlTexture.h"

#include <epoxy/gl.h>

namespace cw {

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept {
    if (this != &other) {
        Reset();
        m_id = other.m_id;
        other.m_id = 0;
    }
    return *this;
}

void GlTexture::Create() {
    Reset();
    glGenTextures(1, &m_id);
}

void GlTexture::Reset() {
    if (m_id) glDeleteTextures(1, &m_id);
    m_id = 0;
}

}  // namespace cw
