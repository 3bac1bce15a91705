/*
 * Samples the local player's four vitals, turns them into rates per second and prints them in a
 * debug window with the ground surface and the view ray's hit. Update measures first, hidden or
 * not, and only then draws, so the rates are already running when the window opens. The samples,
 * the rates and the labels share one array order.
 */
#include "content/debug/VitalsOverlay.h"

#include <cmath>

#include "engine/core/NumberText.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/DebugOverlay.h"
#include "game/core/GameController.h"
#include "game/core/PlayerEventHandler.h"
#include "game/core/RaycastData.h"
#include "game/player/FootstepPlayer.h"
#include "game/player/surfaces/SurfaceData.h"

namespace cw {

namespace {

// The order here must match kNames in Lines and the slots of m_From and m_Rates.
std::array<float, 4> VitalsOf(PlayerEventHandler& player) {
    return {player.Health.Get(), player.Stamina.Get(), player.Hunger.Get(), player.Thirst.Get()};
}

// At most `digits` decimals ("87.5", "0.25", "3").
std::string Rounded(float value, int digits) {
    // With one digit, 87.46 becomes 874.6, rounds to 875 and comes back as 87.5.
    const float scale = std::pow(10.0f, static_cast<float>(digits));
    return FormatFloat(std::round(value * scale) / scale);
}

std::string Signed(float value) {
    return (value >= 0 ? "+" : "") + Rounded(value, 2);
}

}  // namespace

void VitalsOverlay::MeasureRates(PlayerEventHandler& player) {
    const double now = Time::NowPrecise();
    // A negative start time means no sample yet: the first call only stores one, and the rates
    // stay 0 until a window has passed.
    if (m_FromTime < 0) {
        m_From = VitalsOf(player);
        m_FromTime = now;
        return;
    }
    // The window closes on the first frame at or past one second, so the real elapsed time is the
    // divisor: 3 points lost over 1.2 s give -2.5.
    const double elapsed = now - m_FromTime;
    if (elapsed < 1) return;
    const std::array<float, 4> current = VitalsOf(player);
    for (size_t i = 0; i < current.size(); ++i)
        m_Rates[i] = static_cast<float>((current[i] - m_From[i]) / elapsed);
    m_From = current;
    m_FromTime = now;
}

std::vector<std::string> VitalsOverlay::Lines(PlayerEventHandler& player) const {
    static constexpr const char* kNames[] = {"Health", "Stamina", "Hunger", "Thirst"};
    std::vector<std::string> lines;
    const std::array<float, 4> values = VitalsOf(player);
    for (size_t i = 0; i < values.size(); ++i)
        lines.push_back(std::string(kNames[i]) + " " + Rounded(values[i], 1) + " (" + Signed(m_Rates[i]) +
                        "/s)");
    const SurfaceData* below = nullptr;
    if (auto* footsteps = player.GameObject().GetComponent<FootstepPlayer>())
        below = footsteps->GetDataFromBelow();
    lines.push_back("Surface: " + (below ? below->Name() : std::string("none")));
    // Without a ray result hit stays null, so the text below reads ray only where it exists.
    const RaycastDataPtr& ray = player.RaycastData.Get();
    const SceneObject* hit = ray ? ray->HitObject.Get() : nullptr;
    lines.push_back("Looking at: " + (hit ? hit->Name() + " (" + Rounded(ray->HitInfo.Distance, 1) + " m" +
                                                (ray->ObjectIsInteractable ? ", interactable)" : ")")
                                          : std::string("nothing")));
    return lines;
}

void VitalsOverlay::Update() {
    if (Input::GetKeyDown(KeyCode::F5)) m_Visible = !m_Visible;
    PlayerEventHandler* player = GameController::LocalPlayer();
    if (!player) return;
    MeasureRates(*player);
    if (!m_Visible || !DebugOverlay::IsActive()) return;
    if (DebugOverlay::BeginWindow("Vitals (F5)"))
        for (const std::string& line : Lines(*player)) DebugOverlay::Label(line.c_str());
    // Outside the if, so that BeginWindow is paired with EndWindow even when it returns false.
    DebugOverlay::EndWindow();
}

}  // namespace cw
