#include "content/guidance/InstallGuidance.h"

#include "content/InstallGame.h"
#include "content/InstallSteps.h"
#include "content/building/PieceCatalogue.h"
#include "content/guidance/GuidanceCatalogue.h"
#include "content/ui/WidgetParts.h"
#include "engine/core/Log.h"
#include "engine/input/SnapshotRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/guidance/Guidance.h"

namespace cw {

using namespace widgets;

namespace {

constexpr float kHintWidth = 620, kHintLineHeight = 30, kHintAboveBottom = 104;
// Below the sky's top band, which the level's own checks keep clear of the interface.
constexpr float kGoalsWidth = 390, kGoalLineHeight = 19, kGoalsMargin = 16, kGoalsTop = 100;
constexpr int kHintFontSize = 22, kGoalFontSize = 17;

// A JSON list of texts.
std::string ListField(const std::vector<std::string>& texts) {
    std::string json = "[";
    for (const std::string& text : texts)
        json += (json.size() > 1 ? "," : "") + SnapshotRegistry::Quote(text);
    return json + "]";
}

std::string HintsField() {
    const Guidance* guidance = Guidance::Instance();
    return guidance ? ListField(guidance->ShownHints()) : std::string();
}

std::string GoalsField() {
    const Guidance* guidance = Guidance::Instance();
    if (!guidance || !guidance->m_Data) return {};
    std::vector<std::string> ticked;
    for (const GuidanceGoal& goal : guidance->m_Data->Goals)
        if (guidance->IsGoalTicked(goal.Id)) ticked.push_back(goal.Id);
    return ListField(ticked);
}

}  // namespace

SceneObject& BuildGuidance(Scene& scene, std::shared_ptr<const GuidanceData> data) {
    SceneObject& root = scene.CreateObject("Guidance");
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.SetReferenceResolution({1280, 720});
    canvas.SetMatchWidthOrHeight(0.5f);
    canvas.SetSortingOrder(5);  // over the world's HUD, under the inventory and the menus
    const size_t hints = data ? data->Hints.size() : 0;
    const size_t goals = data ? data->Goals.size() : 0;

    SceneObject& hintPanel = Child(root, "Hint Panel");
    const float hintHeight = kHintLineHeight * static_cast<float>(hints > 0 ? hints : 1) + 12;
    Place(hintPanel, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {kHintWidth, hintHeight}, {0, kHintAboveBottom});
    Paint(hintPanel, kPanelColor);
    SceneObject& hintLabel = Child(hintPanel, "Hint Text");
    Place(hintLabel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-16, -8}, {0, 0});
    Text& hintText = Label(hintLabel, "", kHintFontSize, Text::Alignment::MiddleCenter);

    SceneObject& goalsPanel = Child(root, "Goals Panel");
    const float goalsHeight = kGoalLineHeight * static_cast<float>(goals + 1) + 16;
    Place(goalsPanel, {1, 1}, {1, 1}, {1, 1}, {kGoalsWidth, goalsHeight}, {-kGoalsMargin, -kGoalsTop});
    Paint(goalsPanel, kPanelColor);
    SceneObject& goalsLabel = Child(goalsPanel, "Goals Text");
    Place(goalsLabel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -14}, {0, 0});
    Text& goalsText = Label(goalsLabel, "", kGoalFontSize, Text::Alignment::UpperLeft);
    goalsText.SetSupportRichText(true);

    Guidance& guidance = root.AddComponent<Guidance>();
    guidance.m_Data = std::move(data);
    guidance.m_HintPanel = Handle<SceneObject>(&hintPanel);
    guidance.m_HintText = Handle<Text>(&hintText);
    guidance.m_GoalsPanel = Handle<SceneObject>(&goalsPanel);
    guidance.m_GoalsText = Handle<Text>(&goalsText);
    guidance.m_HintLineHeight = kHintLineHeight;
    guidance.m_TickedColor = "#9ED47A";
    hintPanel.SetActive(false);
    goalsPanel.SetActive(false);
    return root;
}

void InstallGuidance(InstallContext& context) {
    CatalogueReport piecesReport;  // the building step reports the pieces' own problems
    const std::shared_ptr<const PieceCatalogue> pieces =
        LoadPieceCatalogue(ShippedPieceCataloguePath(), piecesReport, context.game.Items().get());
    CatalogueReport report;
    std::shared_ptr<const GuidanceData> data = LoadGuidanceCatalogue(
        ShippedGuidanceCataloguePath(), report, GuidanceChecksFor(context.game.Items(), pieces));
    if (!data) return context.game.AddError(report.ToText());
    for (const auto& problem : report.problems) Log::Warning(report.Describe(problem));
    context.levelParts.push_back([data](Scene& scene) { BuildGuidance(scene, data); });
    context.game.AddSnapshotField("hints", HintsField);
    context.game.AddSnapshotField("goals", GoalsField);
}

}  // namespace cw
