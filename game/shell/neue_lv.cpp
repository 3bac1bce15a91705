/*
 * Starts analytics on the first enable and loads the scene named in m_SceneName on request.
 */
#include "game/shell/neue_lv.h"

#include "engine/core/Analytics.h"
#include "engine/scene/Engine.h"

namespace cw {

void neue_lv::OnEnable() {
    if (m_Initialized) return;
    m_Initialized = true;
    Analytics().Initialize();
}

void neue_lv::start() {
    Engine::Current().LoadScene(m_SceneName);
}

}  // namespace cw
