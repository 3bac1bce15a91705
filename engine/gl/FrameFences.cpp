#include "engine/gl/FrameFences.h"

#include <epoxy/gl.h>

namespace cw {

namespace {
GLsync Sync(void* fence) {
    return static_cast<GLsync>(fence);
}
constexpr GLuint64 kWaitSliceNs = 100'000'000;  // flush once, then keep waiting in slices
}  // namespace

FrameFences::~FrameFences() {
    Release();
}

void FrameFences::Release() {
    while (m_count > 0) {
        glDeleteSync(Sync(m_fences[m_first]));
        m_fences[m_first] = nullptr;
        m_first = (m_first + 1) % kFramesInFlight;
        --m_count;
    }
    m_first = 0;
}

void FrameFences::WaitOldest() {
    GLsync fence = Sync(m_fences[m_first]);
    GLbitfield flags = GL_SYNC_FLUSH_COMMANDS_BIT;
    for (;;) {
        const GLenum result = glClientWaitSync(fence, flags, kWaitSliceNs);
        if (result != GL_TIMEOUT_EXPIRED) break;  // signalled, or a lost context: stop waiting
        flags = 0;
    }
    glDeleteSync(fence);
    m_fences[m_first] = nullptr;
    m_first = (m_first + 1) % kFramesInFlight;
    --m_count;
}

void FrameFences::EndFrame() {
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (!fence) {
        glFinish();  // no fence to be had: the frame is done when Finish returns
        return;
    }
    m_fences[(m_first + m_count) % kFramesInFlight] = fence;
    ++m_count;
    if (m_count == kFramesInFlight) WaitOldest();  // the frame before this one
}

void FrameFences::WaitAll() {
    while (m_count > 0) WaitOldest();
}

}  // namespace cw
