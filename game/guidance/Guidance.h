#pragma once
// The newcomer's guidance: hints on screen while they apply and until they are done once, and
// a short list of first goals ticked as they happen. What is done is kept in the store (a new
// game forgets it); whether guidance shows at all is a setting. It listens to the game's own
// happenings (the feed, the inventory's state, the hub's activities, the clock) and looks at
// the world each frame only for the conditions that are states (what the view ray hits, the
// hour).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameEvents.h"
#include "game/core/MonoSingleton.h"
#include "game/guidance/GuidanceData.h"

namespace cw {

class Text;

class Guidance : public MonoSingleton<Guidance> {
public:
    /// The setting: 0 hides the hints and the goals.
    static constexpr const char* kSettingKey = "settings.guidance";
    /// {0}: the hint's id.
    static constexpr std::string_view kHintDoneKey = "guidance.hint.{0}";
    /// {0}: the goal's id, {1}: the step's place in its list.
    static constexpr std::string_view kGoalStepKey = "guidance.goal.{0}.{1}";
    /// The hour from which the evening applies (the night starts at 18:00).
    static constexpr int kEveningHour = 16;
    static constexpr std::string_view kGoalsTitle = "First goals";
    static constexpr std::string_view kTickedMark = "[x] ";
    static constexpr std::string_view kOpenMark = "[ ] ";

    /// The stored setting (on when never set).
    static bool SettingOn();

    void Awake() override;
    void Start() override;
    void Update() override;

    /// Shows or hides everything (the setting, applied at once).
    void SetShown(bool shown);
    bool IsShown() const { return m_Shown; }
    /// The hints on screen now, in data order (none while hidden).
    const std::vector<std::string>& ShownHints() const { return m_ShownHints; }
    bool IsHintDone(std::string_view id) const;
    bool IsGoalTicked(std::string_view id) const;
    /// Marks what `event` concerning `what` completes; the screen follows in the next update.
    void Note(GuidanceEvent event, std::string_view what = {});

    // Configured.
    std::shared_ptr<const GuidanceData> m_Data;
    /// Each panel shows while it has something to say (the hints, the goals not all ticked) and
    /// neither the inventory nor the building menu is open.
    Handle<SceneObject> m_HintPanel;
    Handle<Text> m_HintText;
    Handle<SceneObject> m_GoalsPanel;
    Handle<Text> m_GoalsText;
    /// The hint panel grows by this per line shown.
    float m_HintLineHeight = 30;
    /// Ticked goals are written in this colour ("#RRGGBB"; empty: as the others).
    std::string m_TickedColor;

private:
    /// What the store says is done.
    void Load();
    bool Ticked(size_t goal) const;
    size_t GoalIndex(std::string_view id) const;
    bool Applies(const GuidanceHint& hint) const;
    bool LookingAt(bool tree) const;
    void Refresh();
    /// The inventory (with its side panels) or the building menu is open.
    bool ScreenOpen() const;

    void On_Gathered(const GatherReport& report);
    void On_Crafted(const ItemReport& report);
    void On_PickedUp(const ItemReport& report);
    void On_Placed(const std::string& piece);
    void OnChanged_InventoryState();
    void OnStart_SelectBuildable();
    void OnStop_Sleep();
    void OnChanged_TimeOfDay();
    void On_Death();

    bool m_Shown = true;
    bool m_Bound = false;
    bool m_DiedTonight = false;
    bool m_WasNight = false;
    std::vector<bool> m_HintDone;
    std::vector<std::vector<bool>> m_StepDone;
    std::vector<std::string> m_ShownHints;
    std::string m_GoalsShown;
};

}  // namespace cw
