/*
 * Passes menu requests on to the ad mediation layer: a banner is shown at once, while a
 * full-screen ad must report ready first and answers through a callback that ends in one debug
 * line.
 */
#include "game/shell/meine_ads.h"

#include "engine/core/FormatText.h"
#include "engine/core/Log.h"
#include "engine/scene/Handle.h"
#include "engine/ui/AdMediation.h"

namespace cw {

void meine_ads::OnEnable() {
    // OnEnable can run again after a disable; the flag keeps the platform from being initialised
    // twice.
    if (m_Initialized) return;
    m_Initialized = true;
    Ads().Initialize();
}

void meine_ads::banner() {
    Ads().ShowBanner(BannerPosition::Bottom, BannerType::SmartBanner);
}

// The callbacks hold a handle: an ad closed after this component died calls nothing.
void meine_ads::Interstitial() {
    AdMediation& ads = Ads();
    if (!ads.IsInterstitialReady()) return;
    ads.ShowInterstitial([self = Handle<meine_ads>(this)](const std::string& advertiser) {
        if (meine_ads* owner = self.Get()) owner->InterstitialClosed(advertiser);
    });
}

void meine_ads::reward() {
    AdMediation& ads = Ads();
    if (!ads.IsRewardedVideoReady()) return;
    ads.ShowRewardedVideo([self = Handle<meine_ads>(this)](bool completed, const std::string& advertiser) {
        if (meine_ads* owner = self.Get()) owner->CompleteMethod(completed, advertiser);
    });
}

void meine_ads::InterstitialClosed(const std::string& advertiser) {
    DebugLine(FormatText(kInterstitialClosedText, {advertiser}));
}

void meine_ads::CompleteMethod(bool completed, const std::string& advertiser) {
    // An ad that was not watched to the end gives a line ending in "Completed False".
    DebugLine(FormatText(kRewardClosedText, {advertiser, completed ? "True" : "False"}));
}

void meine_ads::DebugLine(const std::string& text) {
    AdMediation& ads = Ads();
    // Without debug mode neither the log nor the screen gets the line.
    if (!ads.DebugEnabled()) return;
    Log::Info(text);
    ads.ScreenWrite(text);
}

}  // namespace cw
