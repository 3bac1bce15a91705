/*
 * Turns a pair of GLSL bodies into one linked GL program and feeds its uniforms. Build compiles
 * both stages through Compile, fixes the attribute slots, links, and replaces the held program
 * only once the new one has linked, so a failed rebuild leaves the old one usable. The Set
 * overloads find their location through Uniform, whose cache belongs to the held program and is
 * emptied by each successful Build. They write to whichever program is current, so Use must come
 * first.
 */
#include "engine/gl/GlProgram.h"

#include <epoxy/gl.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/gl/GpuMesh.h"

namespace cw {

namespace {
// The version line for the context's API; ES also needs the precision of floats and samplers.
const char* Header() {
    return epoxy_is_desktop_gl() ? "#version 330 core\n"
                                 : "#version 300 es\n"
                                   "precision highp float;\n"
                                   "precision highp int;\n"
                                   "precision highp sampler2D;\n"
                                   "precision highp sampler2DShadow;\n";
}

GLuint Compile(GLenum kind, std::string_view body, std::string_view defines, std::string_view name) {
    GLuint shader = glCreateShader(kind);
    // The #line directive restarts the numbering, so the compiler's messages count lines within
    // the body, not from the header and defines put before it.
    const std::string source = std::string(Header()) + std::string(defines) + "#line 1\n" + std::string(body);
    const char* text = source.c_str();
    const GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        Log::Error(std::string("Shader '") + std::string(name) + "' does not compile: " + info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

GlProgram::~GlProgram() {
    if (m_id) glDeleteProgram(m_id);
}

bool GlProgram::Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
                      std::string_view defines) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody, defines, name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentBody, defines, name);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Fixed attribute slots so every program reads the same vertex layouts.
    glBindAttribLocation(program, 0, "aPosition");
    // Attribute bindings take effect at the next link, so they all have to come before
    // glLinkProgram. A mat4 fills four slots in a row and a mat3 three: 4 to 7, 8 to 10, then 11.
    glBindAttribLocation(program, 1, "aNormal");
    glBindAttribLocation(program, 2, "aUv");
    glBindAttribLocation(program, 3, "aColor");
    glBindAttribLocation(program, kInstanceModelSlot, "aInstanceModel");
    glBindAttribLocation(program, kInstanceNormalSlot, "aInstanceNormal");
    glBindAttribLocation(program, kInstanceColorSlot, "aInstanceColor");
    glLinkProgram(program);
    // Still attached, the shaders are only marked for deletion here and go away together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetProgramInfoLog(program, sizeof info, nullptr, info);
        Log::Error(std::string("Shader '") + std::string(name) + "' does not link: " + info);
        glDeleteProgram(program);
        return false;
    }
    if (m_id) glDeleteProgram(m_id);
    m_id = program;
    m_uniforms.clear();
    return true;
}

void GlProgram::Use() const {
    glUseProgram(m_id);
}

int GlProgram::Uniform(const char* name) {
    auto it = m_uniforms.find(name);
    if (it != m_uniforms.end()) return it->second;
    const int loc = glGetUniformLocation(m_id, name);
    // A -1 is cached too, so an absent name is queried once; GL ignores writes to location -1.
    m_uniforms.emplace(name, loc);
    return loc;
}

void GlProgram::Set(const char* name, int value) {
    glUniform1i(Uniform(name), value);
}
void GlProgram::Set(const char* name, float value) {
    glUniform1f(Uniform(name), value);
}
void GlProgram::Set(const char* name, const Vector3& v) {
    glUniform3f(Uniform(name), v.x, v.y, v.z);
}
void GlProgram::Set(const char* name, const Color& c) {
    glUniform4f(Uniform(name), c.r, c.g, c.b, c.a);
}
void GlProgram::Set(const char* name, const Matrix4x4& m) {
    // No transpose: the matrix is already stored column by column, as GL expects.
    glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, m.m);
}

}  // namespace cw
