/*
 * Imitates an ad platform by logging each request and building placeholder widgets in the active
 * scene. Both full-screen kinds go through ShowStandIn, which notes the start time and raises
 * m_showing, and end in CloseAd, which lowers it, removes the overlay and reports to the callback
 * stored for that ad. Before Initialize, or while one is up, full-screen requests are dropped.
 * Banners and debug lines ignore that state.
 */
#include "engine/ui/LocalAdMediation.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace cw {

namespace {
std::unique_ptr<AdMediation>& CurrentAds() {
    static std::unique_ptr<AdMediation> ads;
    return ads;
}

constexpr int kBannerOrder = 900;  // over the game's screens
// Above the banner and below the debug lines, so a full-screen ad covers the one and leaves the
// other readable.
constexpr int kAdOrder = 950;
constexpr int kDebugOrder = 990;

Text& AddLabel(SceneObject& parent, const std::string& text, int size) {
    SceneObject& label = parent.GetScene().CreateObject("Label", &parent.GetTransform());
    label.AddComponent<RectTransform>().Stretch();
    Text& t = label.AddComponent<Text>();
    t.SetText(text);
    t.SetFontSize(size);
    t.SetAlignment(Text::Alignment::MiddleCenter);
    // The label fills its parent, so it takes no hits itself and the pointer reaches the parent's
    // image.
    t.SetRaycastTarget(false);
    return t;
}
}  // namespace

AdMediation& Ads() {
    if (!CurrentAds()) CurrentAds() = std::make_unique<LocalAdMediation>();
    return *CurrentAds();
}

// Destroys the previous instance, so references obtained from Ads() end here; after null, the next
// Ads() call creates a fresh, uninitialised LocalAdMediation.
void SetAdMediation(std::unique_ptr<AdMediation> ads) {
    CurrentAds() = std::move(ads);
}

void LocalAdMediation::Initialize() {
    m_initialized = true;
    Log::Info("[Ads] - Local stand-in initialised: no ad is requested and nothing is sent.");
}

SceneObject& LocalAdMediation::Overlay(const std::string& name, int sortingOrder) {
    SceneObject& root = Engine::Current().ActiveScene().CreateObject(name);
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.SetReferenceResolution({1280, 720});
    canvas.SetSortingOrder(sortingOrder);
    return root;
}

void LocalAdMediation::ShowBanner(BannerPosition position, BannerType type) {
    const bool top = position == BannerPosition::Top;
    const bool smart = type == BannerType::SmartBanner;
    Log::Info(std::string("[Ads] - Would request a ") + (smart ? "smart " : "") + "banner at the " +
              (top ? "top" : "bottom") + ".");
    SceneObject& root = Overlay("Ad Banner", kBannerOrder);
    SceneObject& strip = root.GetScene().CreateObject("Banner", &root.GetTransform());
    // One value serves as anchor and pivot, which keeps the strip inside the canvas: at 1 its top
    // edge meets the canvas top and its 60 units extend downwards, at 0 they extend upwards.
    const float y = top ? 1.0f : 0.0f;
    if (smart)
        strip.AddComponent<RectTransform>().Set({0, y}, {1, y}, {0.5f, y}, {0, 60}, {0, 0});
    else
        strip.AddComponent<RectTransform>().Set({0.5f, y}, {0.5f, y}, {0.5f, y}, {468, 60}, {0, 0});
    strip.AddComponent<Image>().SetColor({0.85f, 0.85f, 0.80f, 0.9f});
    AddLabel(strip, "Advertisement (placeholder)", 24).SetColor({0.15f, 0.15f, 0.15f});
}

void LocalAdMediation::ShowInterstitial(ClosedCallback closed) {
    // A refused request neither keeps nor calls its callback.
    if (!IsInterstitialReady()) return;
    Log::Info("[Ads] - Would show an interstitial.");
    m_closed = std::move(closed);
    m_completed = nullptr;
    ShowStandIn();
}

void LocalAdMediation::ShowStandIn() {
    m_showing = true;
    m_shownAt = Engine::Current().GetClock().unscaledTime;
    SceneObject& root = Overlay("Ad Interstitial", kAdOrder);
    m_adObject = Handle<SceneObject>(&root);
    SceneObject& back = root.GetScene().CreateObject("Backdrop", &root.GetTransform());
    back.AddComponent<RectTransform>().Stretch();
    // Left hittable, the backdrop takes the pointer in place of the widgets it covers.
    back.AddComponent<Image>().SetColor({0.1f, 0.1f, 0.12f, 0.96f});
    AddLabel(back, "Advertisement (placeholder)", 48);
    SceneObject& close = root.GetScene().CreateObject("Close", &root.GetTransform());
    close.AddComponent<RectTransform>().Set({1, 1}, {1, 1}, {1, 1}, {160, 56}, {-24, -24});
    close.AddComponent<Image>().SetColor({0.3f, 0.3f, 0.32f, 1});
    close.AddComponent<Button>().OnClick().AddListener([this] { CloseAd(); });
    AddLabel(close, "Close", 28);
}

void LocalAdMediation::ShowRewardedVideo(CompletedCallback completed) {
    if (!IsRewardedVideoReady()) return;
    Log::Info("[Ads] - Would show a rewarded video.");
    m_closed = nullptr;
    m_completed = std::move(completed);
    ShowStandIn();
}

void LocalAdMediation::CloseAd() {
    if (!m_showing) return;
    m_showing = false;
    if (SceneObject* ad = m_adObject.Get()) Engine::Current().Destroy(ad);
    m_adObject = nullptr;
    // Moved out and cleared before the call, since a callback may show the next ad and store its
    // own.
    ClosedCallback closed = std::move(m_closed);
    CompletedCallback completed = std::move(m_completed);
    m_closed = nullptr;
    m_completed = nullptr;
    // Shown at 12.0 and closed at 16.5 gives 4.5, below 5, so completed gets false; closing at
    // 17.0 gives true.
    const double watched = Engine::Current().GetClock().unscaledTime - m_shownAt;
    if (completed)
        completed(watched >= kRewardSeconds, kAdvertiser);
    else if (closed)
        closed(kAdvertiser);
}

void LocalAdMediation::ScreenWrite(const std::string& text) {
    m_screenLines.push_back(text);
    // Each call adds one line, so dropping one is enough: the seventh pushes out the first.
    if (m_screenLines.size() > kScreenLines) m_screenLines.erase(m_screenLines.begin());
    RefreshScreenText();
}

void LocalAdMediation::RefreshScreenText() {
    Engine* engine = Engine::CurrentOrNull();
    // Without an engine the line stays stored and appears with the next write that finds one.
    if (!engine) return;
    Text* text = nullptr;
    if (SceneObject* o = m_screenText.Get()) text = o->GetComponent<Text>();
    // Builds the overlay on first use and again if its object was destroyed; the stored lines then
    // refill it.
    if (!text) {
        SceneObject& root = Overlay("Ad Debug Text", kDebugOrder);
        SceneObject& area = root.GetScene().CreateObject("Lines", &root.GetTransform());
        area.AddComponent<RectTransform>().Set({0, 1}, {0, 1}, {0, 1}, {900, 200}, {12, -12});
        text = &area.AddComponent<Text>();
        text->SetFontSize(18);
        text->SetAlignment(Text::Alignment::UpperLeft);
        text->SetRaycastTarget(false);
        text->SetColor({1, 0.9f, 0.4f});
        m_screenText = Handle<SceneObject>(&area);
    }
    std::string all;
    for (const std::string& line : m_screenLines) all += (all.empty() ? "" : "\n") + line;
    text->SetText(all);
}

}  // namespace cw
