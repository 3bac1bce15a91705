#pragma once
// What the newcomer's guidance knows: the hints (a text, when it applies, what makes it done)
// and the first goals (a text and the steps that tick it), as the content data gives them.
// The words of the data name the conditions and happenings below; anything else is refused
// when the data is read.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

/// What the player did that a hint or a goal waits for.
enum class GuidanceEvent {
    Chopped,             // loot taken from a tree
    Gathered,            // loot taken from a tree or a rock (what: the item)
    Crafted,             // a crafted unit reached the inventory (what: the item)
    PickedUp,            // an item lying in the world was picked up (what: the item)
    Placed,              // the player placed a piece (what: the piece)
    OpenedInventory,     // the inventory screen opened
    OpenedBuildingMenu,  // the building menu opened
    Slept,               // woke up in a bag
    SurvivedNight,       // the morning came and the player did not die that night
};

/// When a hint applies.
enum class GuidanceCondition {
    Always,
    LookingAtTree,
    LookingAtItem,
    Evening,  // the last hours of the day
    Night,
};

/// One happening, with the names it must concern (any of them; empty: any).
struct GuidanceTrigger {
    GuidanceEvent Event = GuidanceEvent::Chopped;
    std::vector<std::string> What;

    bool Matches(GuidanceEvent event, std::string_view what) const;
};

struct GuidanceHint {
    std::string Id;
    std::string Text;
    /// What a phone shows instead, naming its on-screen buttons (empty: the text above).
    std::string TouchText;
    GuidanceCondition Shows = GuidanceCondition::Always;
    /// A goal that must be ticked before the hint applies (empty: none).
    std::string After;
    /// Any of these makes the hint done for good.
    std::vector<GuidanceTrigger> Done;
};

struct GuidanceGoal {
    std::string Id;
    std::string Text;
    /// Every one of these, in any order, ticks the goal.
    std::vector<GuidanceTrigger> Steps;
};

struct GuidanceData {
    std::vector<GuidanceHint> Hints;
    std::vector<GuidanceGoal> Goals;

    const GuidanceGoal* FindGoal(std::string_view id) const;
    /// The same guidance as a phone shows it: every hint's touch text where it has one.
    GuidanceData WithTouchTexts() const;
};

/// The data's words for events and conditions, and back.
std::optional<GuidanceEvent> GuidanceEventFromName(std::string_view name);
std::optional<GuidanceCondition> GuidanceConditionFromName(std::string_view name);
std::string_view GuidanceEventName(GuidanceEvent event);
std::string_view GuidanceConditionName(GuidanceCondition condition);
/// Every known word, for error messages ("'x' is not one of ...").
std::string GuidanceEventNames();
std::string GuidanceConditionNames();

}  // namespace cw
