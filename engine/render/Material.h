#pragma once
// How a surface looks: a shader by name, a main colour, a main texture by name, named
// float and colour properties (such as the sky's "_Blend") and a render mode. Materials
// are shared (std::shared_ptr): renderers that share one change together, and a
// renderer's own copy (MeshRenderer::Material) changes alone.
//
// The main colour is also the colour property "_Color"; reading a property that was never
// set gives 0 (floats) or clear black (colours), as the engines this follows do.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace cw {

class Material {
public:
    enum class RenderMode { Opaque, Transparent };

    Material() = default;
    /// A material named `name` drawn with `shader` ("Standard" unless told otherwise).
    explicit Material(std::string name, std::string shader = "Standard");

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    /// The shader the renderer draws with ("Standard", "Unlit", "Particles", "Skybox/Blended").
    const std::string& Shader() const { return m_shader; }
    void SetShader(std::string shader) { m_shader = std::move(shader); }
    const Color& GetColor() const { return m_color; }
    void SetColor(const Color& color) {
        m_color = color;
        ++m_version;
    }
    /// Name of the main texture (the renderer makes procedural textures from known names).
    const std::string& MainTexture() const { return m_mainTexture; }
    void SetMainTexture(std::string name) { m_mainTexture = std::move(name); }
    RenderMode GetRenderMode() const { return m_renderMode; }
    void SetRenderMode(RenderMode mode) { m_renderMode = mode; }
    bool IsTransparent() const { return m_renderMode == RenderMode::Transparent; }

    /// True when a float or colour property of that name was set ("_Color" always exists).
    bool HasProperty(std::string_view name) const;
    /// The float property, or 0 when it was never set.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    /// The colour property ("_Color" is the main colour), or clear black when never set.
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, const Color& color);

    /// Bumped by every change, so drawing code can notice edits.
    unsigned Version() const { return m_version; }

private:
    std::string m_name;
    std::string m_shader = "Standard";
    Color m_color = Color::White();
    std::string m_mainTexture;
    RenderMode m_renderMode = RenderMode::Opaque;
    std::map<std::string, float, std::less<>> m_floats;
    std::map<std::string, Color, std::less<>> m_colors;
    unsigned m_version = 0;
};

/// Shorthand for a new shared material.
std::shared_ptr<Material> MakeMaterial(std::string name, const Color& color, std::string shader = "Standard");

}  // namespace cw
