/*
 * Translates between the words of the content data and the guidance enums, and answers small
 * questions about loaded guidance. Two constant tables pair an enumerator with its word; private
 * templates search them by word, search them by enumerator or join their words, and the public
 * name functions are thin wrappers over those. Nothing here keeps state.
 */
#include "game/guidance/GuidanceData.h"

#include <algorithm>
#include <array>
#include <utility>

namespace cw {

namespace {

// The size is part of the type: a new event needs a row and a higher count. A count raised without
// its row would leave a default entry whose empty word matches an empty name.
constexpr std::array<std::pair<GuidanceEvent, std::string_view>, 9> kEventNames{{
    {GuidanceEvent::Chopped, "chopped"},
    {GuidanceEvent::Gathered, "gathered"},
    {GuidanceEvent::Crafted, "crafted"},
    {GuidanceEvent::PickedUp, "picked up"},
    {GuidanceEvent::Placed, "placed"},
    {GuidanceEvent::OpenedInventory, "opened inventory"},
    {GuidanceEvent::OpenedBuildingMenu, "opened building menu"},
    {GuidanceEvent::Slept, "slept"},
    {GuidanceEvent::SurvivedNight, "survived the night"},
}};

constexpr std::array<std::pair<GuidanceCondition, std::string_view>, 5> kConditionNames{{
    {GuidanceCondition::Always, "always"},
    {GuidanceCondition::LookingAtTree, "looking at a tree"},
    {GuidanceCondition::LookingAtItem, "looking at an item"},
    {GuidanceCondition::Evening, "evening"},
    {GuidanceCondition::Night, "night"},
}};

// Key appears only in the return type and cannot be deduced, so callers spell out both template
// arguments. The comparison is exact: "Chopped" does not find "chopped".
template <class Table, class Key>
auto FindByName(const Table& table, std::string_view name) -> std::optional<Key> {
    for (const auto& entry : table)
        if (entry.second == name) return entry.first;
    return std::nullopt;
}

// An enumerator without a row gives an empty view. The views point at string literals, so they
// stay valid for the whole run.
template <class Table, class Key>
std::string_view NameOf(const Table& table, Key key) {
    for (const auto& entry : table)
        if (entry.first == key) return entry.second;
    return {};
}

template <class Table>
std::string AllNames(const Table& table) {
    std::string text;
    for (const auto& entry : table) text += (text.empty() ? "\"" : ", \"") + std::string(entry.second) + "\"";
    return text;
}

}  // namespace

// With What holding "Wood" and "Stone", a matching event about "Stone" passes and one about an
// empty name fails.
bool GuidanceTrigger::Matches(GuidanceEvent event, std::string_view what) const {
    if (event != Event) return false;
    return What.empty() || std::find(What.begin(), What.end(), what) != What.end();
}

// The pointer leads into Goals, so it holds only while that vector is unchanged and alive. With
// duplicate ids the first goal wins.
const GuidanceGoal* GuidanceData::FindGoal(std::string_view id) const {
    for (const GuidanceGoal& goal : Goals)
        if (goal.Id == id) return &goal;
    return nullptr;
}

GuidanceData GuidanceData::WithTouchTexts() const {
    GuidanceData touch = *this;
    for (GuidanceHint& hint : touch.Hints)
        if (!hint.TouchText.empty()) hint.Text = hint.TouchText;
    return touch;
}

std::optional<GuidanceEvent> GuidanceEventFromName(std::string_view name) {
    return FindByName<decltype(kEventNames), GuidanceEvent>(kEventNames, name);
}

std::optional<GuidanceCondition> GuidanceConditionFromName(std::string_view name) {
    return FindByName<decltype(kConditionNames), GuidanceCondition>(kConditionNames, name);
}

std::string_view GuidanceEventName(GuidanceEvent event) {
    return NameOf(kEventNames, event);
}

std::string_view GuidanceConditionName(GuidanceCondition condition) {
    return NameOf(kConditionNames, condition);
}

std::string GuidanceEventNames() {
    return AllNames(kEventNames);
}

std::string GuidanceConditionNames() {
    return AllNames(kConditionNames);
}

}  // namespace cw
