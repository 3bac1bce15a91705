/*
 * Spawns clones at random tagged points, one at a time, and keeps count of those still alive.
 * Start gathers the points, Update tests the conditions and calls Spawn, and each clone with a hub
 * gets a DeathWatch whose callback takes it off the alive list. Entries whose hub is gone are
 * cleared out at a later spawn, so both lists may hold some in between.
 */
#include "game/ai/CannibalSpawner.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/DebugOverlay.h"
#include "game/core/EntityEventHandler.h"

namespace cw {

namespace {

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    // std::tolower is undefined for negative values other than EOF, and a plain char can be
    // negative; hence the cast.
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

}  // namespace

// Entries whose hub is gone are not counted, so a cannibal destroyed without a reported death
// frees its place too.
int CannibalSpawner::AliveCount() const {
    return static_cast<int>(
        std::count_if(m_AliveCannibals.begin(), m_AliveCannibals.end(),
                      [](const Handle<EntityEventHandler>& h) { return static_cast<bool>(h); }));
}

void CannibalSpawner::Start() {
    m_SpawnPoints.clear();
    for (SceneObject* point : GameObject().GetScene().GetEngine().FindObjectsWithTag(m_SpawnPointTag))
        m_SpawnPoints.emplace_back(point);
}

void CannibalSpawner::Update() {
    if (m_ShowGUI) DrawPanel();
    if (!m_EnableSpawning || Time::Now() <= m_LastUpdateTime || AliveCount() >= m_MaxCount ||
        !IsSpawningAllowed(m_SpawnMode, ReadTimeOfDay(m_TimeOfDay)))
        return;
    // Despite its name this holds the time the next spawn has to wait for: at 100 with an interval
    // of 30 it becomes 130. It moves on even if Spawn then makes nothing.
    m_LastUpdateTime = Time::Now() + m_SpawnInterval;
    Spawn();
}

void CannibalSpawner::Spawn() {
    if (m_SpawnPoints.empty() || m_Templates.empty()) return;
    const SceneObject* point =
        m_SpawnPoints[static_cast<size_t>(Random::Range(0, m_SpawnPoints.size()))].Get();
    const std::string& name = m_Templates[static_cast<size_t>(Random::Range(0, m_Templates.size()))];
    const Quaternion rotation = Quaternion::Euler(0, Random::Range(-360.0f, 360.0f), 0);
    if (!point) return;
    SceneObject* clone =
        GameObject().GetScene().GetEngine().Instantiate(name, point->GetTransform().Position(), rotation);
    EntityEventHandler* hub = clone ? clone->GetComponent<EntityEventHandler>() : nullptr;
    if (!hub) return;
    std::erase_if(m_Watches, [](const std::unique_ptr<DeathWatch>& w) { return !w->Hub(); });
    std::erase_if(m_AliveCannibals, [](const Handle<EntityEventHandler>& h) { return !h; });
    m_AliveCannibals.emplace_back(hub);
    m_Watches.push_back(
        std::make_unique<DeathWatch>(*hub, [this](EntityEventHandler& dead) { On_CannibalDeath(dead); }));
}

void CannibalSpawner::On_CannibalDeath(EntityEventHandler& cannibal) {
    // Only the alive list changes. The watch stays, as its callback is what runs here; Spawn drops
    // it once the hub is gone.
    std::erase_if(m_AliveCannibals,
                  [&cannibal](const Handle<EntityEventHandler>& h) { return h.Get() == &cannibal; });
}

void CannibalSpawner::RemoveAll() {
    Engine& engine = GameObject().GetScene().GetEngine();
    // The whole scene is searched, so creatures with a matching name that this spawner did not
    // make go too.
    for (EntityEventHandler* hub : engine.FindObjectsOfType<EntityEventHandler>())
        if (ContainsIgnoringCase(hub->GameObject().Name(), kRemovedName)) engine.Destroy(&hub->GameObject());
    m_AliveCannibals.clear();
    m_Watches.clear();
}

void CannibalSpawner::DrawPanel() {
    if (!DebugOverlay::IsActive()) return;
    if (DebugOverlay::BeginWindow(std::string(kPanelTitle).c_str())) {
        DebugOverlay::Toggle("Enable Spawning", m_EnableSpawning);
        int interval = static_cast<int>(m_SpawnInterval);
        DebugOverlay::Label(("Spawn Interval: " + std::to_string(interval)).c_str());
        // The slider works on a whole-number copy, written back only when it reports a change: 7.5
        // shows as 7 and stays 7.5 until then.
        if (DebugOverlay::SliderInt("##interval", interval, 3, 120))
            m_SpawnInterval = static_cast<float>(interval);
        DebugOverlay::Label(("Max Count: " + std::to_string(m_MaxCount)).c_str());
        DebugOverlay::SliderInt("##max", m_MaxCount, 0, 99);
        if (DebugOverlay::Button("Remove All")) RemoveAll();
    }
    DebugOverlay::EndWindow();
}

}  // namespace cw
