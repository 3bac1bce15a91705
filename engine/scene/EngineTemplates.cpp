// The engine's building of objects: build passes, templates and instantiation.

#include "engine/scene/Engine.h"

#include "engine/core/Log.h"

namespace cw {

// ---------------------------------------------------------------- building and templates

void Engine::NoteConstructed(SceneObject& obj) {
    m_constructed.emplace_back(&obj);
}

void Engine::Build(const std::function<void()>& fn) {
    ++m_buildDepth;
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("Building objects failed: ") + e.what());
    }
    if (--m_buildDepth > 0) return;
    std::vector<Handle<SceneObject>> built = std::move(m_constructed);
    m_constructed.clear();
    for (auto& h : built)
        if (SceneObject* o = h.Get()) o->m_constructing = false;
    ++m_waking;
    for (auto& h : built)
        if (SceneObject* o = h.Get()) o->RefreshActivation();
    --m_waking;
    if (m_waking > 0) return;  // a build made while waking: the outer wake runs the waiting calls
    // Waiting calls may build (and so queue) more; each runs once.
    while (!m_whenBuilt.empty()) {
        std::vector<std::function<void()>> waiting = std::move(m_whenBuilt);
        m_whenBuilt.clear();
        for (auto& call : waiting) call();
    }
}

void Engine::WhenBuilt(std::function<void()> fn) {
    if (m_buildDepth > 0 || m_waking > 0)
        m_whenBuilt.push_back(std::move(fn));
    else
        fn();
}

void Engine::RegisterTemplate(std::string name, TemplateBuilder builder) {
    m_templates[std::move(name)] = std::move(builder);
}

TemplateBuilder Engine::FindTemplate(std::string_view name) const {
    auto it = m_templates.find(std::string(name));
    return it == m_templates.end() ? TemplateBuilder() : it->second;
}

bool Engine::HasTemplate(std::string_view name) const {
    return m_templates.find(std::string(name)) != m_templates.end();
}

SceneObject* Engine::BuildFromTemplate(const std::string& name, const TemplateBuilder& builder,
                                       const Vector3& position, const Quaternion& rotation,
                                       Transform* parent) {
    SceneObject* root = nullptr;
    Build([&] {
        Scene& scene = parent ? parent->GameObject().GetScene() : ActiveScene();
        root = &scene.CreateObject(name, parent);
        root->GetTransform().SetPosition(position);
        root->GetTransform().SetRotation(rotation);
        builder(*root);
        m_templateOf[root] = name;
    });
    return root;
}

SceneObject* Engine::Instantiate(std::string_view name, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent) {
    auto it = m_templates.find(std::string(name));
    if (it == m_templates.end()) {
        Log::Error("No template named '" + std::string(name) + "'.");
        return nullptr;
    }
    const TemplateBuilder builder = it->second;  // the builder may register templates
    return BuildFromTemplate(it->first, builder, position, rotation, parent);
}

SceneObject* Engine::Instantiate(const SceneObject& original, const Vector3& position,
                                 const Quaternion& rotation, Transform* parent) {
    const std::string& name = TemplateOf(original);
    if (name.empty()) {
        Log::Error("'" + original.Name() + "' was not built from a template and cannot be cloned.");
        return nullptr;
    }
    SceneObject* clone = Instantiate(name, position, rotation, parent);
    if (clone) {
        clone->SetName(original.Name());
        clone->SetTag(original.Tag());
        clone->SetLayer(original.Layer());
    }
    return clone;
}

SceneObject* Engine::Instantiate(const SceneObject& original, Transform* parent) {
    const Transform& t = original.GetTransform();
    return Instantiate(original, t.Position(), t.Rotation(), parent);
}

const std::string& Engine::TemplateOf(const SceneObject& obj) const {
    static const std::string none;
    auto it = m_templateOf.find(&obj);
    return it == m_templateOf.end() ? none : it->second;
}

}  // namespace cw
