/*
 * Holds one replaceable platform for the process, created on first use.
 */
#include "engine/core/Analytics.h"

#include "engine/core/Log.h"

namespace cw {

namespace {
std::unique_ptr<AnalyticsPlatform>& Current() {
    static std::unique_ptr<AnalyticsPlatform> analytics;
    return analytics;
}
}  // namespace

void LocalAnalytics::Initialize() {
    m_initialized = true;
    Log::Info("[Analytics] - Local stand-in initialised: nothing is sent.");
}

void LocalAnalytics::Event(std::string_view name) {
    Log::Info("[Analytics] - Would send the event '" + std::string(name) + "'.");
}

AnalyticsPlatform& Analytics() {
    // Also runs after SetAnalytics(nullptr), giving a new LocalAnalytics that is not yet
    // initialised.
    if (!Current()) Current() = std::make_unique<LocalAnalytics>();
    return *Current();
}

void SetAnalytics(std::unique_ptr<AnalyticsPlatform> analytics) {
    // Destroys the previous platform, so references obtained earlier from Analytics() must not be
    // kept.
    Current() = std::move(analytics);
}

}  // namespace cw
