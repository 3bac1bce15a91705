#pragma once
// A linked GLSL program with cached uniform locations. Needs a current GL context.
// Shader bodies carry no version line: Build puts the one of the context's API in front
// (GLSL 3.30 core, or GLSL ES 3.00 with precision statements), then the defines.

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace cw {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; false (with the compiler's message in the log) on failure.
    /// `defines` are lines such as "#define TERRAIN 1\n".
    bool Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
               std::string_view defines = {});
    bool Valid() const { return m_id != 0; }
    /// Makes the program current.
    void Use() const;

    /// Location of a uniform (-1 when the program has none of that name).
    int Uniform(const char* name);
    void Set(const char* name, int value);
    void Set(const char* name, float value);
    void Set(const char* name, const Vector3& value);
    void Set(const char* name, const Color& value);
    void Set(const char* name, const Matrix4x4& value);

private:
    unsigned m_id = 0;
    std::unordered_map<std::string, int> m_uniforms;
};

}  // namespace cw
