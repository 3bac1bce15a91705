#pragma once
// The analytics platform as the game sees it: initialise, and events by name. The default,
// `LocalAnalytics`, sends nothing anywhere: it logs what a real platform would send.

#include <memory>
#include <string>
#include <string_view>

namespace cw {

class AnalyticsPlatform {
public:
    virtual ~AnalyticsPlatform() = default;
    virtual void Initialize() = 0;
    virtual void Event(std::string_view name) = 0;
};

class LocalAnalytics : public AnalyticsPlatform {
public:
    void Initialize() override;
    void Event(std::string_view name) override;
    bool Initialized() const { return m_initialized; }

private:
    bool m_initialized = false;
};

/// The process's analytics platform (a LocalAnalytics until another is set).
AnalyticsPlatform& Analytics();
/// Replaces it; null goes back to a fresh LocalAnalytics.
void SetAnalytics(std::unique_ptr<AnalyticsPlatform> analytics);

}  // namespace cw
