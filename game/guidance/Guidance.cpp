/*
 * Ticks off hints and goal steps as game events come in and shows what still applies. Start loads
 * the stored flags and then adds the listeners; the handlers turn events into Note calls, which
 * set flags and write them to the preferences. Refresh, run on each Update, rebuilds the texts
 * from the flags and the player's surroundings and touches a label only when its text differs. The
 * flag lists run parallel to the hints and goals in m_Data, so that data must not change shape
 * after Load.
 */
#include "game/guidance/Guidance.h"

#include <cstdint>
#include <string>

#include "engine/core/FormatText.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/InteractableObject.h"
#include "game/core/PlayerEventHandler.h"
#include "game/gathering/MineableObject.h"
#include "game/items/IItemPickup.h"
#include "game/items/InventoryController.h"
#include "game/world/TimeOfDay.h"

namespace cw {

namespace {

std::string HintKey(const GuidanceHint& hint) {
    return FormatText(Guidance::kHintDoneKey, {hint.Id});
}

// The step's position is part of the key, so reordering a goal's steps hands stored progress to a
// different step.
std::string StepKey(const GuidanceGoal& goal, size_t step) {
    return FormatText(Guidance::kGoalStepKey, {goal.Id, std::to_string(step)});
}

bool Stored(const std::string& key) {
    return Prefs().GetInt(key, 0) != 0;
}

}  // namespace

// A missing entry counts as on here, while flags read through Stored count as not done when
// missing.
bool Guidance::SettingOn() {
    return Prefs().GetInt(kSettingKey, 1) != 0;
}

void Guidance::Awake() {
    GameObject().GetScene().GetEngine().GetServices().Provide(*this);
    m_Shown = SettingOn();
}

void Guidance::Load() {
    m_HintDone.clear();
    m_StepDone.clear();
    if (!m_Data) return;
    for (const GuidanceHint& hint : m_Data->Hints) m_HintDone.push_back(Stored(HintKey(hint)));
    for (const GuidanceGoal& goal : m_Data->Goals) {
        std::vector<bool>& steps = m_StepDone.emplace_back();
        for (size_t i = 0; i < goal.Steps.size(); ++i) steps.push_back(Stored(StepKey(goal, i)));
    }
}

// An index past the end, as GoalIndex gives for an unknown id, is not ticked; a goal without steps
// is ticked from the start.
bool Guidance::Ticked(size_t goal) const {
    if (goal >= m_StepDone.size()) return false;
    for (const bool done : m_StepDone[goal])
        if (!done) return false;
    return true;
}

size_t Guidance::GoalIndex(std::string_view id) const {
    if (m_Data)
        for (size_t i = 0; i < m_Data->Goals.size(); ++i)
            if (m_Data->Goals[i].Id == id) return i;
    return SIZE_MAX;
}

void Guidance::Start() {
    if (m_Bound) return;
    m_Bound = true;
    // Comes before the listeners, since Note drops events until the hint flags match the data.
    Load();
    GameEvents& events = GameEvents::Of(GameObject().GetScene().GetEngine());
    events.Gathered.AddListener(Message<GatherReport>::Listener::Bind<&Guidance::On_Gathered>(this));
    events.Crafted.AddListener(Message<ItemReport>::Listener::Bind<&Guidance::On_Crafted>(this));
    events.PickedUp.AddListener(Message<ItemReport>::Listener::Bind<&Guidance::On_PickedUp>(this));
    events.Placed.AddListener(Message<std::string>::Listener::Bind<&Guidance::On_Placed>(this));
    if (InventoryController* inventory = InventoryController::Instance())
        inventory->State.AddChangeListener(Callback<void()>::Bind<&Guidance::OnChanged_InventoryState>(this));
    if (PlayerEventHandler* player = GameController::LocalPlayer()) {
        player->SelectBuildable.AddStartListener(
            Callback<void()>::Bind<&Guidance::OnStart_SelectBuildable>(this));
        player->Sleep.AddStopListener(Callback<void()>::Bind<&Guidance::OnStop_Sleep>(this));
        player->Death.AddListener(Message<>::Listener::Bind<&Guidance::On_Death>(this));
    }
    if (TimeOfDay* clock = TimeOfDay::Instance()) {
        // Taken now, so a game that starts at night can still count its first dawn as a survived
        // night.
        m_WasNight = clock->State.Is(ET::TimeOfDay::Night);
        clock->State.AddChangeListener(Callback<void()>::Bind<&Guidance::OnChanged_TimeOfDay>(this));
    }
    Refresh();
}

void Guidance::Update() {
    Refresh();
}

// Takes effect at once for this component; the stored setting is not written here.
void Guidance::SetShown(bool shown) {
    m_Shown = shown;
    Refresh();
}

bool Guidance::IsHintDone(std::string_view id) const {
    if (m_Data)
        for (size_t i = 0; i < m_Data->Hints.size() && i < m_HintDone.size(); ++i)
            if (m_Data->Hints[i].Id == id) return m_HintDone[i];
    return false;
}

bool Guidance::IsGoalTicked(std::string_view id) const {
    return Ticked(GoalIndex(id));
}

// Hints and steps are marked whether or not they are on the screen and in no set order, and one
// event can mark several. The screen follows at the next Refresh.
void Guidance::Note(GuidanceEvent event, std::string_view what) {
    if (!m_Data || m_HintDone.size() != m_Data->Hints.size()) return;
    KeyValueStore& store = Prefs();
    for (size_t h = 0; h < m_Data->Hints.size(); ++h)
        for (const GuidanceTrigger& trigger : m_Data->Hints[h].Done)
            if (!m_HintDone[h] && trigger.Matches(event, what)) {
                // Once set, the flag stops the hint's other triggers from matching, so it is
                // stored once.
                m_HintDone[h] = true;
                store.SetInt(HintKey(m_Data->Hints[h]), 1);
            }
    for (size_t g = 0; g < m_Data->Goals.size(); ++g) {
        const GuidanceGoal& goal = m_Data->Goals[g];
        for (size_t i = 0; i < goal.Steps.size(); ++i)
            if (!m_StepDone[g][i] && goal.Steps[i].Matches(event, what)) {
                m_StepDone[g][i] = true;
                store.SetInt(StepKey(goal, i), 1);
            }
    }
}

bool Guidance::LookingAt(bool tree) const {
    const PlayerEventHandler* player = GameController::LocalPlayer();
    const RaycastDataPtr data = player ? player->RaycastData.Get() : nullptr;
    if (!data) return false;
    if (!tree) {
        // The cast gives null for a null object as well as for one that is no pickup, so both read
        // as not looking at an item.
        const auto* pickup = dynamic_cast<const IItemPickup*>(data->InteractableObject.Get());
        return pickup && pickup->ItemToAdd();
    }
    const SceneObject* object = data->HitObject.Get();
    if (!object) return false;
    // Parents are searched too, so hitting a child part of a tree counts. An object that needs
    // another tool, or is already destroyed, does not.
    const auto* mineable = object->GetComponentInParent<MineableObject>();
    return mineable && mineable->m_RequiredToolPurpose == ToolPurpose::CutWood && !mineable->IsDestroyed();
}

bool Guidance::Applies(const GuidanceHint& hint) const {
    // An After that names no known goal holds the hint back, as Ticked is false for it.
    if (!hint.After.empty() && !Ticked(GoalIndex(hint.After))) return false;
    const TimeOfDay* clock = TimeOfDay::Instance();
    const bool night = clock && clock->State.Is(ET::TimeOfDay::Night);
    switch (hint.Shows) {
        case GuidanceCondition::Always:
            return true;
        case GuidanceCondition::LookingAtTree:
            return LookingAt(true);
        case GuidanceCondition::LookingAtItem:
            return LookingAt(false);
        case GuidanceCondition::Evening:
            // Night is excluded, so Evening and Night never hold together, and without a clock
            // neither does.
            return clock && !night && clock->CurrentHour() >= kEveningHour;
        case GuidanceCondition::Night:
            return night;
    }
    return false;
}

// The texts are built in full each time and compared with what was last shown. Switched off, both
// stay empty, which hides both panels.
void Guidance::Refresh() {
    std::vector<std::string> hints;
    std::string goals;
    bool openGoal = false;
    if (m_Shown && m_Data) {
        for (size_t h = 0; h < m_Data->Hints.size() && h < m_HintDone.size(); ++h)
            if (!m_HintDone[h] && Applies(m_Data->Hints[h])) hints.push_back(m_Data->Hints[h].Text);
        goals = std::string(kGoalsTitle);
        for (size_t g = 0; g < m_Data->Goals.size(); ++g) {
            const bool ticked = Ticked(g);
            openGoal = openGoal || !ticked;
            const std::string line = std::string(ticked ? kTickedMark : kOpenMark) + m_Data->Goals[g].Text;
            goals +=
                "\n" + (ticked && !m_TickedColor.empty() ? "<color=" + m_TickedColor + ">" + line + "</color>"
                                                         : line);
        }
    }
    // With every goal ticked, or no goals at all, nothing is left to aim for: the empty text hides
    // the panel.
    if (!openGoal) goals.clear();
    if (hints != m_ShownHints) {
        m_ShownHints = hints;
        std::string text;
        for (const std::string& line : hints) text += (text.empty() ? "" : "\n") + line;
        if (Text* label = m_HintText.Get()) label->SetText(text);
        // One line height per hint and 12 more: with a line height of 20, three hints make 72.
        if (SceneObject* panel = m_HintPanel.Get())
            if (RectTransform* rect = panel->GetComponent<RectTransform>())
                rect->SetSizeDelta(
                    {rect->SizeDelta().x, m_HintLineHeight * static_cast<float>(hints.size()) + 12});
    }
    // An open inventory or building menu lies where the panels are: they wait until it closes.
    const bool covered = ScreenOpen();
    // Covering hides the panels while their texts stay up to date, and SetActive is called only on
    // a change.
    if (SceneObject* panel = m_HintPanel.Get())
        if (const bool show = !hints.empty() && !covered; panel->ActiveSelf() != show) panel->SetActive(show);
    if (goals != m_GoalsShown) {
        m_GoalsShown = goals;
        if (Text* label = m_GoalsText.Get()) label->SetText(goals);
    }
    if (SceneObject* panel = m_GoalsPanel.Get())
        if (const bool show = !goals.empty() && !covered; panel->ActiveSelf() != show) panel->SetActive(show);
}

bool Guidance::ScreenOpen() const {
    const InventoryController* inventory = InventoryController::Instance();
    const PlayerEventHandler* player = GameController::LocalPlayer();
    return (inventory && !inventory->IsClosed()) || (player && player->SelectBuildable.Active());
}

void Guidance::On_Gathered(const GatherReport& report) {
    // One report from a tree gives two notes: its source as Chopped, then its item as Gathered.
    if (report.FromTree) Note(GuidanceEvent::Chopped, report.Source);
    Note(GuidanceEvent::Gathered, report.Item);
}

void Guidance::On_Crafted(const ItemReport& report) {
    Note(GuidanceEvent::Crafted, report.Item);
}

void Guidance::On_PickedUp(const ItemReport& report) {
    Note(GuidanceEvent::PickedUp, report.Item);
}

void Guidance::On_Placed(const std::string& piece) {
    Note(GuidanceEvent::Placed, piece);
}

void Guidance::OnChanged_InventoryState() {
    const InventoryController* inventory = InventoryController::Instance();
    // Any state other than closed counts as opened; the change to closed notes nothing.
    if (inventory && !inventory->IsClosed()) Note(GuidanceEvent::OpenedInventory);
}

void Guidance::OnStart_SelectBuildable() {
    Note(GuidanceEvent::OpenedBuildingMenu);
}

void Guidance::OnStop_Sleep() {
    // A sleep that death ended is no night slept through.
    const PlayerEventHandler* player = GameController::LocalPlayer();
    if (player && player->Health.Get() > 0) Note(GuidanceEvent::Slept);
}

void Guidance::OnChanged_TimeOfDay() {
    const TimeOfDay* clock = TimeOfDay::Instance();
    if (!clock) return;
    const bool night = clock->State.Is(ET::TimeOfDay::Night);
    // A death sets m_DiedTonight, so the dawn after it notes nothing, and the next nightfall
    // clears it. A death by day is cleared the same way, before the coming night counts.
    if (m_WasNight && !night && !m_DiedTonight) Note(GuidanceEvent::SurvivedNight);
    if (night && !m_WasNight) m_DiedTonight = false;
    m_WasNight = night;
}

void Guidance::On_Death() {
    m_DiedTonight = true;
}

}  // namespace cw
