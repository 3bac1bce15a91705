#pragma once
// Keeps the GPU at most two frames behind: a fence goes in after each frame's commands and
// the CPU waits for the one of the frame before. Without it a software rasteriser (Mesa's
// llvmpipe, which nothing else makes wait) lets frames queue without bound, memory grows
// by megabytes every frame and frame timers measure submission instead of drawing.
// Needs the GL context current while it lives.

#include <array>

namespace cw {

class FrameFences {
public:
    static constexpr int kFramesInFlight = 2;

    FrameFences() = default;
    ~FrameFences();
    FrameFences(const FrameFences&) = delete;
    FrameFences& operator=(const FrameFences&) = delete;

    /// Marks the end of a frame's commands; returns once at most one earlier frame is
    /// still being drawn (so the next frame makes two in flight).
    void EndFrame();
    /// Returns once every frame submitted so far is drawn.
    void WaitAll();
    /// Frames whose drawing has not yet been seen to finish.
    int Pending() const { return m_count; }
    /// Deletes the fences without waiting (before the context goes).
    void Release();

private:
    void WaitOldest();

    std::array<void*, kFramesInFlight> m_fences{};  // GLsync, oldest at m_first
    int m_first = 0, m_count = 0;
};

}  // namespace cw
