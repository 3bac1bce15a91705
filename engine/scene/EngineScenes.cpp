// The engine's scenes: registered builders, loading, the persistent scene.

#include "engine/scene/Engine.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace cw {

// ---------------------------------------------------------------- scenes

Scene& Engine::ActiveScene() {
    if (m_scenes.empty()) m_scenes.push_back(std::make_unique<Scene>(*this, "Untitled"));
    return *m_scenes.back();
}

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    m_sceneBuilders[std::move(name)] = std::move(builder);
}

std::vector<std::string> Engine::SceneNames() const {
    std::vector<std::string> names;
    for (const auto& entry : m_sceneBuilders) names.push_back(entry.first);
    std::sort(names.begin(), names.end());
    return names;
}

bool Engine::HasScene(std::string_view name) const {
    return m_sceneBuilders.find(std::string(name)) != m_sceneBuilders.end();
}

bool Engine::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("No scene named '" + std::string(name) + "'.");
        return false;
    }
    m_pendingSceneLoad = std::string(name);
    return true;
}

Scene& Engine::CreateScene(std::string name) {
    m_scenes.push_back(std::make_unique<Scene>(*this, std::move(name)));
    return *m_scenes.back();
}

bool Engine::LoadSceneNow(std::string_view name) {
    auto it = m_sceneBuilders.find(std::string(name));
    if (it == m_sceneBuilders.end()) {
        Log::Error("No scene named '" + std::string(name) + "'.");
        return false;
    }
    const SceneBuilder builder = it->second;
    UnloadScenes();
    Scene& scene = CreateScene(it->first);
    Build([&] { builder(scene); });
    return true;
}

void Engine::UnloadScenes() {
    for (auto& scene : m_scenes) {
        for (auto& s : m_systems) s->OnSceneUnloading(*scene);
        const std::vector<SceneObject*> roots = scene->Roots();
        for (SceneObject* r : roots) DestroyNow(*r);
    }
    m_scenes.clear();
}

void Engine::DontDestroyOnLoad(SceneObject& obj) {
    Transform& root = obj.GetTransform().Root();
    Scene& from = root.GameObject().GetScene();
    if (&from == m_persistent.get()) return;
    from.RemoveRoot(root.GameObject());
    from.TransferTo(root.GameObject(), *m_persistent);
    m_persistent->AddRoot(root.GameObject());
}

}  // namespace cw
