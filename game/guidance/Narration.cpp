/*
 * Turns game happenings into single lines of text and hands them to m_Say. Start subscribes to the
 * event feed, the clock and the local player; the handlers format a line and pass it to Say, which
 * drops it when nobody listens. The sleep handlers and the clock handler share m_Sleeping, so a
 * morning reached asleep gives the waking line and not the daybreak line as well.
 */
#include "game/guidance/Narration.h"

#include <cmath>
#include <string>

#include "engine/core/FormatText.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameController.h"
#include "game/core/PlayerEventHandler.h"
#include "game/world/TimeOfDay.h"

namespace cw {

std::string Narration::ClockText(float normalizedTime) {
    // Keeps only the fraction of the day: 1.25 and -0.75 both become 0.25, which reads "06:00".
    const float t = normalizedTime - std::floor(normalizedTime);
    // Rounding can reach a full day: 0.9999 gives 1439.86, rounded to 1440, and the remainder
    // turns that into "00:00" instead of "24:00".
    const int minutes = static_cast<int>(std::lround(t * 24 * 60)) % (24 * 60);
    const auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    return two(minutes / 60) + ":" + two(minutes % 60);
}

void Narration::Start() {
    // A second run would add the listeners again and say the lines twice. The clock and the player
    // are looked up only in the first run, so they must exist by then to be heard.
    if (m_Bound) return;
    m_Bound = true;
    GameEvents& events = GameEvents::Of(GameObject().GetScene().GetEngine());
    events.Gathered.AddListener(Message<GatherReport>::Listener::Bind<&Narration::On_Gathered>(this));
    events.Crafted.AddListener(Message<ItemReport>::Listener::Bind<&Narration::On_Crafted>(this));
    events.PickedUp.AddListener(Message<ItemReport>::Listener::Bind<&Narration::On_PickedUp>(this));
    events.Placed.AddListener(Message<std::string>::Listener::Bind<&Narration::On_Placed>(this));
    if (TimeOfDay* clock = TimeOfDay::Instance())
        clock->State.AddChangeListener(Callback<void()>::Bind<&Narration::OnChanged_TimeOfDay>(this));
    if (PlayerEventHandler* player = GameController::LocalPlayer()) {
        player->Sleep.AddStartListener(Callback<void()>::Bind<&Narration::OnStart_Sleep>(this));
        player->Sleep.AddStopListener(Callback<void()>::Bind<&Narration::OnStop_Sleep>(this));
        player->Death.AddListener(Message<>::Listener::Bind<&Narration::On_Death>(this));
    }
}

void Narration::Say(const std::string& line) const {
    if (m_Say) m_Say(line);
}

void Narration::On_Gathered(const GatherReport& report) {
    // Both lines take the same argument order: a source "Birch", amount 3 and item "Wood" from a
    // tree give "chopped a Birch: +3 Wood".
    Say(FormatText(report.FromTree ? kChoppedLine : kMinedLine,
                   {report.Source, std::to_string(report.Amount), report.Item}));
}

void Narration::On_Crafted(const ItemReport& report) {
    Say(FormatText(kCraftedLine, {report.Item}));
}

void Narration::On_PickedUp(const ItemReport& report) {
    Say(FormatText(kPickedUpLine, {report.Item, std::to_string(report.Amount)}));
}

void Narration::On_Placed(const std::string& piece) {
    Say(FormatText(kPlacedLine, {piece}));
}

void Narration::OnChanged_TimeOfDay() {
    const TimeOfDay* clock = TimeOfDay::Instance();
    if (!clock) return;
    if (clock->State.Is(ET::TimeOfDay::Night))
        Say(std::string(kNightFellLine));
    else if (!m_Sleeping)  // a sleep says when it ended instead
        Say(std::string(kDayBrokeLine));
}

void Narration::OnStart_Sleep() {
    m_Sleeping = true;
}

void Narration::OnStop_Sleep() {
    // Cleared before the checks below, so later daybreaks are announced even when this waking says
    // nothing.
    m_Sleeping = false;
    const PlayerEventHandler* player = GameController::LocalPlayer();
    const TimeOfDay* clock = TimeOfDay::Instance();
    // A sleep that ends with no health left is not reported as slept through.
    if (player && player->Health.Get() > 0 && clock)
        Say(FormatText(kSleptLine, {ClockText(clock->NormalizedTime())}));
}

void Narration::On_Death() {
    Say(std::string(kDiedLine));
}

}  // namespace cw
