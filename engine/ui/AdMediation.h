#pragma once
// The advertising platform as the game sees it: initialise, a banner, an interstitial and a
// rewarded video with readiness queries and closed or completed callbacks, a debug switch and
// an on-screen debug writer. A phone build may plug a mediation SDK in behind it
// (`SetAdMediation`); the default is `LocalAdMediation`, which never touches the network.

#include <functional>
#include <memory>
#include <string>

namespace cw {

enum class BannerPosition { Top, Bottom };
enum class BannerType { Banner, SmartBanner };

class AdMediation {
public:
    using ClosedCallback = std::function<void(const std::string& advertiser)>;
    using CompletedCallback = std::function<void(bool completed, const std::string& advertiser)>;

    virtual ~AdMediation() = default;

    virtual void Initialize() = 0;
    virtual void ShowBanner(BannerPosition position, BannerType type) = 0;
    virtual bool IsInterstitialReady() const = 0;
    /// `closed` is called once the interstitial has been closed.
    virtual void ShowInterstitial(ClosedCallback closed) = 0;
    virtual bool IsRewardedVideoReady() const = 0;
    /// `completed` is called once the video has been closed, watched to the end or not.
    virtual void ShowRewardedVideo(CompletedCallback completed) = 0;

    virtual bool DebugEnabled() const = 0;
    virtual void SetDebugEnabled(bool on) = 0;
    /// Writes a line where a developer sees it on the device's screen.
    virtual void ScreenWrite(const std::string& text) = 0;
};

/// The process's ad platform (a LocalAdMediation until another is set).
AdMediation& Ads();
/// Replaces the ad platform; null goes back to a fresh LocalAdMediation.
void SetAdMediation(std::unique_ptr<AdMediation> ads);

}  // namespace cw
