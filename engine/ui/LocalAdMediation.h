#pragma once
// The ad platform of desktop and test builds: nothing is requested from or sent to anywhere.
// It logs what a real platform would be asked for, reports ads ready once initialised, and
// draws stand-ins itself into the active scene: a strip at the banner's place, and a full
// screen placeholder with a "Close" button for interstitials and rewarded videos. A rewarded
// video counts as completed when it was closed after `kRewardSeconds` of real time.

#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/AdMediation.h"

namespace cw {

class LocalAdMediation : public AdMediation {
public:
    static constexpr const char* kAdvertiser = "Local";
    static constexpr float kRewardSeconds = 5;
    static constexpr std::size_t kScreenLines = 6;

    void Initialize() override;
    void ShowBanner(BannerPosition position, BannerType type) override;
    bool IsInterstitialReady() const override { return m_initialized && !m_showing; }
    void ShowInterstitial(ClosedCallback closed) override;
    bool IsRewardedVideoReady() const override { return m_initialized && !m_showing; }
    void ShowRewardedVideo(CompletedCallback completed) override;
    bool DebugEnabled() const override { return m_debug; }
    void SetDebugEnabled(bool on) override { m_debug = on; }
    void ScreenWrite(const std::string& text) override;

    bool Initialized() const { return m_initialized; }
    /// True while an interstitial or a rewarded video stand-in is up.
    bool Showing() const { return m_showing; }
    /// Closes the stand-in that is up (its "Close" button does the same) and calls its callback.
    void CloseAd();
    /// The lines written to the screen, the latest last (at most kScreenLines).
    const std::vector<std::string>& ScreenLines() const { return m_screenLines; }

private:
    void ShowStandIn();
    SceneObject& Overlay(const std::string& name, int sortingOrder);
    void RefreshScreenText();

    bool m_initialized = false;
    bool m_debug = false;
    bool m_showing = false;
    double m_shownAt = 0;
    ClosedCallback m_closed;
    CompletedCallback m_completed;
    Handle<SceneObject> m_adObject;
    Handle<SceneObject> m_screenText;
    std::vector<std::string> m_screenLines;
};

}  // namespace cw
