#pragma once
// An owned GL texture name: deleted with its owner, moved but never copied (two owners
// would delete it twice). Needs the GL context current while it lives.

namespace cw {

class GlTexture {
public:
    GlTexture() = default;
    ~GlTexture() { Reset(); }
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;
    GlTexture(GlTexture&& other) noexcept : m_id(other.m_id) { other.m_id = 0; }
    GlTexture& operator=(GlTexture&& other) noexcept;

    /// Makes a new texture name (deleting the one held).
    void Create();
    /// Deletes the texture held, if any.
    void Reset();
    unsigned Id() const { return m_id; }

private:
    unsigned m_id = 0;
};

}  // namespace cw
