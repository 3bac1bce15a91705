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

// Where the panels lie and how large their lines are, in the canvas's reference pixels.
struct GuidanceMetrics {
    float hintWidth, hintLineHeight, hintAboveBottom;
    int hintFont;
    float goalsWidth, goalLineHeight, goalsFromRight, goalsTop;
    int goalFont;
};
// At a desk: the hints just above the hotbar; the goals top right, below the sky's top band,
// which the level's own checks keep clear of the interface.
constexpr GuidanceMetrics kDesktopGuidance{620, 30, 104, 22, 390, 19, 16, 100, 17};
// On a phone the bottom corners belong to the stick and the buttons: the hints lie higher,
// above the Aim button and between the stick and the Crouch and Hit buttons (narrower, for
// a 4:3 screen); the goals in the top band, left of the bag and above the Build button. Both
// keep clear of a thumb on any control (the controls' own table checks it at every size).
constexpr GuidanceMetrics kPhoneGuidance{480, 28, 196, 20, 390, 19, 170, 20, 17};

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

SceneObject& BuildGuidance(Scene& scene, std::shared_ptr<const GuidanceData> data, HudLayout layout) {
    const GuidanceMetrics& m = layout == HudLayout::Phone ? kPhoneGuidance : kDesktopGuidance;
    SceneObject& root = scene.CreateObject("Guidance");
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.SetReferenceResolution({1280, 720});
    canvas.SetMatchWidthOrHeight(0.5f);
    canvas.SetSortingOrder(5);  // over the world's HUD, under the inventory and the menus
    const size_t hints = data ? data->Hints.size() : 0;
    const size_t goals = data ? data->Goals.size() : 0;

    SceneObject& hintPanel = Child(root, "Hint Panel");
    const float hintHeight = m.hintLineHeight * static_cast<float>(hints > 0 ? hints : 1) + 12;
    Place(hintPanel, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {m.hintWidth, hintHeight}, {0, m.hintAboveBottom});
    Paint(hintPanel, kPanelColor);
    SceneObject& hintLabel = Child(hintPanel, "Hint Text");
    Place(hintLabel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-16, -8}, {0, 0});
    Text& hintText = Label(hintLabel, "", m.hintFont, Text::Alignment::MiddleCenter);

    SceneObject& goalsPanel = Child(root, "Goals Panel");
    const float goalsHeight = m.goalLineHeight * static_cast<float>(goals + 1) + 16;
    Place(goalsPanel, {1, 1}, {1, 1}, {1, 1}, {m.goalsWidth, goalsHeight}, {-m.goalsFromRight, -m.goalsTop});
    Paint(goalsPanel, kPanelColor);
    SceneObject& goalsLabel = Child(goalsPanel, "Goals Text");
    Place(goalsLabel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -14}, {0, 0});
    Text& goalsText = Label(goalsLabel, "", m.goalFont, Text::Alignment::UpperLeft);
    goalsText.SetSupportRichText(true);

    Guidance& guidance = root.AddComponent<Guidance>();
    guidance.m_Data = std::move(data);
    guidance.m_HintPanel = Handle<SceneObject>(&hintPanel);
    guidance.m_HintText = Handle<Text>(&hintText);
    guidance.m_GoalsPanel = Handle<SceneObject>(&goalsPanel);
    guidance.m_GoalsText = Handle<Text>(&goalsText);
    guidance.m_HintLineHeight = m.hintLineHeight;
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
    // A phone has no keys to name: its hints name the on-screen buttons.
    if (context.setup.touch) data = std::make_shared<GuidanceData>(data->WithTouchTexts());
    const HudLayout layout = context.setup.touch ? HudLayout::Phone : HudLayout::Desktop;
    context.levelParts.push_back([data, layout](Scene& scene) { BuildGuidance(scene, data, layout); });
    context.game.AddSnapshotField("hints", HintsField);
    context.game.AddSnapshotField("goals", GoalsField);
}

}  // namespace cw
