#pragma once
// The advertising calls bound to menu controls. The platform is initialised when the
// component first becomes active; each show request stands alone, and an ad that is not
// ready is silently not shown. No reward is granted anywhere: the completion only logs.

#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace cw {

class meine_ads : public Component {
public:
    static constexpr std::string_view kInterstitialClosedText =
        "Interstitial closed from: {0} -> Resume Game ";
    static constexpr std::string_view kRewardClosedText = "Closed rewarded from: {0} -> Completed {1}";

    void OnEnable() override;

    /// A smart (full-width) banner at the bottom of the screen.
    void banner();
    void Interstitial();
    void reward();

    void InterstitialClosed(const std::string& advertiser);
    void CompleteMethod(bool completed, const std::string& advertiser);

private:
    void DebugLine(const std::string& text);

    bool m_Initialized = false;
};

}  // namespace cw
