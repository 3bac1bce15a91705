/*
 * Stores a material's named float and colour properties and counts edits to them. The name
 * "_Color" is routed to the main colour member and never enters the colour map, so both GetColor
 * overloads agree. Setting a property raises the version even when the value is unchanged.
 */
#include "engine/render/Material.h"

namespace cw {

Material::Material(std::string name, std::string shader)
    : m_name(std::move(name)), m_shader(std::move(shader)) {}

bool Material::HasProperty(std::string_view name) const {
    return name == "_Color" || m_floats.find(name) != m_floats.end() || m_colors.find(name) != m_colors.end();
}

float Material::GetFloat(std::string_view name) const {
    auto it = m_floats.find(name);
    return it == m_floats.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view name, float value) {
    // The map's transparent comparator lets this search take the string_view as it is; a
    // std::string is built only when a new entry is inserted.
    auto it = m_floats.find(name);
    if (it == m_floats.end())
        m_floats.emplace(std::string(name), value);
    else
        it->second = value;
    ++m_version;
}

Color Material::GetColor(std::string_view name) const {
    if (name == "_Color") return m_color;
    auto it = m_colors.find(name);
    return it == m_colors.end() ? Color::Clear() : it->second;
}

void Material::SetColor(std::string_view name, const Color& color) {
    if (name == "_Color") {
        m_color = color;
    } else if (auto it = m_colors.find(name); it != m_colors.end()) {
        it->second = color;
    } else {
        m_colors.emplace(std::string(name), color);
    }
    ++m_version;
}

std::shared_ptr<Material> MakeMaterial(std::string name, const Color& color, std::string shader) {
    auto m = std::make_shared<Material>(std::move(name), std::move(shader));
    // Goes through the setter, so the new material starts at version 1.
    m->SetColor(color);
    return m;
}

}  // namespace cw
