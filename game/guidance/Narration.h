#pragma once
// Says in one line each what happens in the first day, as it happens: a tree chopped, a rock
// mined, an item crafted or picked up, a piece placed, night falling, a night slept through,
// a death. The demo prints these lines; they come from the game's own happenings, never from
// the script that drives it.

#include <functional>
#include <string>
#include <string_view>

#include "game/core/GameEvents.h"
#include "game/core/MonoSingleton.h"

namespace cw {

class Narration : public MonoSingleton<Narration> {
public:
    /// {0}: the tree's name, {1}: the units, {2}: the item.
    static constexpr std::string_view kChoppedLine = "chopped a {0}: +{1} {2}";
    static constexpr std::string_view kMinedLine = "mined a {0}: +{1} {2}";
    static constexpr std::string_view kCraftedLine = "crafted {0}";
    /// {0}: the item, {1}: the units.
    static constexpr std::string_view kPickedUpLine = "picked up {0} x {1}";
    static constexpr std::string_view kPlacedLine = "placed {0}";
    static constexpr std::string_view kNightFellLine = "night fell";
    static constexpr std::string_view kDayBrokeLine = "day broke";
    /// {0}: the clock at waking, "06:00".
    static constexpr std::string_view kSleptLine = "slept until {0}";
    static constexpr std::string_view kDiedLine = "died";

    /// "HH:MM" of a normalised time of day (0 midnight).
    static std::string ClockText(float normalizedTime);

    /// Who hears the lines (the demo prints them).
    std::function<void(const std::string&)> m_Say;

    void Start() override;

private:
    void Say(const std::string& line) const;
    void On_Gathered(const GatherReport& report);
    void On_Crafted(const ItemReport& report);
    void On_PickedUp(const ItemReport& report);
    void On_Placed(const std::string& piece);
    void OnChanged_TimeOfDay();
    void OnStart_Sleep();
    void OnStop_Sleep();
    void On_Death();

    bool m_Bound = false;
    bool m_Sleeping = false;
};

}  // namespace cw
