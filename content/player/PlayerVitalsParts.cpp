#include "content/player/PlayerVitalsParts.h"

#include "content/InstallGame.h"
#include "content/InstallSteps.h"
#include "content/ai/DamageFeedbackParts.h"
#include "content/player/PlayerRig.h"
#include "content/player/VitalsData.h"
#include "content/ui/WidgetParts.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/input/SnapshotRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/terrain/Terrain.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameController.h"
#include "game/core/PlayerEventHandler.h"
#include "game/player/PlayerInputHandler.h"
#include "game/player/interaction/CrosshairManager.h"
#include "game/player/interaction/RaycastManager.h"
#include "game/player/vitals/PlayerStats.h"
#include "game/player/vitals/PlayerVitals.h"
#include "game/player/vitals/PlayerVitalsGUI.h"

namespace cw {

namespace {

using namespace widgets;

// The name serves twice: "Health" makes an object called "Health Bar" and is also the text drawn
// on it.
struct BarStyle {
    const char* name;
    Color color;
};

// Sizes of one arrangement, in the canvas's reference pixels.
struct HudMetrics {
    Vector2 inset;  // the bars' top-left corner from the screen's
    Vector2 bar;    // one bar
    float gap;      // between bars
    int text;       // the size of names and values
};
// At a desk: small bars in the corner, clear of the hotbar.
constexpr HudMetrics kDesktopHud{{16, 16}, {220, 18}, 4, 13};
// On a phone: larger bars (a small screen held at arm's length), further from the left edge
// (a notch or rounded corner sits there in landscape), and still in the top band of the left
// half, where no control is and no thumb rests: the stick and the buttons are at the bottom
// and the look drag is the right half.
constexpr HudMetrics kPhoneHud{{44, 20}, {260, 26}, 6, 16};

// One bar: a dark back, a filled front, the name and the value at the right end; answers the
// front and sets `value` to the number.
Image& Bar(SceneObject& parent, const BarStyle& style, const HudMetrics& m, int row, Handle<Text>& value) {
    SceneObject& back = Child(parent, std::string(style.name) + " Bar");
    PlaceTopLeft(back, m.bar, {0, static_cast<float>(row) * (m.bar.y + m.gap)});
    Paint(back, {0, 0, 0, 0.55f});
    SceneObject& fill = Child(back, "Fill");
    Place(fill, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-4, -4}, {0, 0});
    Image& front = Paint(fill, style.color);
    front.SetType(Image::Type::Filled);
    front.SetFillMethod(Image::FillMethod::Horizontal);
    SceneObject& label = Child(back, "Label");
    Place(label, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-12, 0}, {0, 0});
    Label(label, style.name, m.text, Text::Alignment::MiddleLeft);
    SceneObject& number = Child(back, "Value");
    Place(number, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-12, 0}, {0, 0});
    value = Handle<Text>(&Label(number, "100", m.text, Text::Alignment::MiddleRight));
    return front;
}

}  // namespace

void AddPlayerVitals(SceneObject& player) {
    player.AddComponent<PlayerVitals>();
    player.AddComponent<PlayerStats>();
    // Long enough to reach what lies on the ground at the player's feet (the eye stands about
    // 1.7 m up; the component's own 1.5 m cannot reach the ground even looking straight down).
    player.AddComponent<RaycastManager>().m_RayLength = kInteractionReach;
}

SceneObject& BuildVitalsHud(Scene& scene, HudLayout layout) {
    const HudMetrics& m = layout == HudLayout::Phone ? kPhoneHud : kDesktopHud;
    SceneObject& root = scene.CreateObject("HUD");
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.SetReferenceResolution({1280, 720});
    canvas.SetMatchWidthOrHeight(0.5f);
    canvas.SetSortingOrder(-1);  // under the inventory screen

    SceneObject& flash = Child(root, "Damage Flash");
    Place(flash, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Image& flashImage = Paint(flash, {0.8f, 0, 0, 0});
    AddDamageFeedback(root);

    // Top left: out of the thumbs' way on a phone, and out of the hotbar's on a desktop.
    const float row = m.bar.y + m.gap;
    const Vector2 panel{m.bar.x, 5 * row};
    SceneObject& vitals = Child(root, "Vitals");
    PlaceTopLeft(vitals, panel, m.inset);
    PlayerVitalsGUI& gui = vitals.AddComponent<PlayerVitalsGUI>();
    gui.m_HealthBar =
        Handle<Image>(&Bar(vitals, {"Health", {0.80f, 0.16f, 0.14f, 1}}, m, 0, gui.m_HealthValue));
    gui.m_StaminaBar =
        Handle<Image>(&Bar(vitals, {"Stamina", {0.90f, 0.78f, 0.22f, 1}}, m, 1, gui.m_StaminaValue));
    gui.m_HungerBar =
        Handle<Image>(&Bar(vitals, {"Hunger", {0.72f, 0.46f, 0.20f, 1}}, m, 2, gui.m_HungerValue));
    gui.m_ThirstBar =
        Handle<Image>(&Bar(vitals, {"Thirst", {0.25f, 0.55f, 0.90f, 1}}, m, 3, gui.m_ThirstValue));
    // The worn equipment's defense, named as the bars are (a bare "0%" told a newcomer nothing).
    SceneObject& defense = Child(vitals, "Defense");
    PlaceTopLeft(defense, m.bar, {0, 4 * row});
    SceneObject& caption = Child(defense, "Label");
    Place(caption, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-12, 0}, {0, 0});
    Label(caption, "Defense", m.text, Text::Alignment::MiddleLeft);
    SceneObject& amount = Child(defense, "Value");
    Place(amount, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-12, 0}, {0, 0});
    gui.m_DefenseText = Handle<Text>(&Label(amount, "0%", m.text, Text::Alignment::MiddleRight));
    gui.m_DamageFlash = Handle<Image>(&flashImage);
    SceneObject& warning = Child(root, "Low Health Warning");
    if (layout == HudLayout::Phone) {
        // Under the bars: the top centre is where the messages run on a smaller screen.
        PlaceTopLeft(warning, {m.bar.x, 30}, {m.inset.x, m.inset.y + panel.y + m.gap});
        Label(warning, "<color=red>You are badly hurt</color>", 18, Text::Alignment::MiddleLeft)
            .SetSupportRichText(true);
    } else {
        Place(warning, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {400, 30}, {0, -20});
        Label(warning, "<color=red>You are badly hurt</color>", 20, Text::Alignment::MiddleCenter)
            .SetSupportRichText(true);
    }
    gui.m_LowHealthWarning = Handle<SceneObject>(&warning);

    SceneObject& centre = Child(root, "Crosshair");
    Place(centre, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {64, 64}, {0, 0});
    CrosshairManager& crosshairs = centre.AddComponent<CrosshairManager>();
    crosshairs.vitaly = Handle<SceneObject>(&vitals);
    // Opening the inventory hides the bars; the input handler's close request shows them again.
    scene.ForEachObject([&vitals](SceneObject& o) {
        if (PlayerInputHandler* handler = o.GetComponent<PlayerInputHandler>())
            if (!handler->statsUI) handler->statsUI = Handle<SceneObject>(&vitals);
    });
    SceneObject& dot = Child(centre, "Dot");
    Place(dot, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {6, 6}, {0, 0});
    crosshairs.m_DefaultCrosshair.m_Image = Handle<Image>(&Paint(dot, {1, 1, 1, 0.9f}));
    crosshairs.m_DefaultCrosshair.m_Size = {6, 6};

    SceneObject& hint = Child(root, "Hint");
    Place(hint, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {500, 30}, {0, -40});
    crosshairs.m_GrabMessage.m_Root = Handle<SceneObject>(&hint);
    Text& hintText = Label(hint, "", 18, Text::Alignment::MiddleCenter);
    hintText.SetSupportRichText(true);
    crosshairs.m_GrabMessage.m_Text = Handle<Text>(&hintText);
    hint.SetActive(false);
    SceneObject& open = Child(root, "Open Hint");
    Place(open, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {500, 24}, {0, -70});
    Label(open, "Press E to open", 15, Text::Alignment::MiddleCenter);
    crosshairs.m_OpenMessage = Handle<SceneObject>(&open);
    open.SetActive(false);
    return root;
}

std::string VitalsSnapshot() {
    const PlayerEventHandler* player = GameController::LocalPlayer();
    if (!player) return {};
    return "{\"health\":" + FormatFloat(player->Health.Get()) +
           ",\"stamina\":" + FormatFloat(player->Stamina.Get()) +
           ",\"hunger\":" + FormatFloat(player->Hunger.Get()) +
           ",\"thirst\":" + FormatFloat(player->Thirst.Get()) +
           ",\"defense\":" + FormatInt(player->Defense.Get()) + "}";
}

std::string LookingAtSnapshot() {
    const PlayerEventHandler* player = GameController::LocalPlayer();
    // Each step passes null on, so no player, no ray data and no hit object all end in the same
    // empty string.
    const RaycastDataPtr data = player ? player->RaycastData.Get() : nullptr;
    const SceneObject* object = data ? data->HitObject.Get() : nullptr;
    // Quoting makes the object's name a JSON string, whatever characters it contains.
    return object ? SnapshotRegistry::Quote(object->Name()) : std::string();
}

void BuildFallLedge(Scene& scene) {
    const SpawnGround spawn = FindSpawnGround(scene);
    if (!spawn.Found()) return;
    const Vector3 foot = spawn.Beside(kLedgeRight, kLedgeForward);
    // Reaching a metre into the ground so that a slope never shows a gap under it.
    const Vector3 size{kLedgeSide, kLedgeHeight + 1, kLedgeSide};
    SceneObject& ledge = scene.CreateObject("Ledge");
    ledge.GetTransform().SetPositionAndRotation({foot.x, foot.y + kLedgeHeight - size.y / 2, foot.z},
                                                spawn.spawn->GetTransform().Rotation());
    ledge.AddComponent<MeshFilter>(Primitives::Box(size));
    ledge.AddComponent<MeshRenderer>(MakeMaterial("Ledge Stone", Color{0.55f, 0.53f, 0.5f}));
    ledge.AddComponent<BoxCollider>().SetSize(size);
}

void InstallVitals(InstallContext& context) {
    // The touch mode setting (or --touch) brings the on-screen controls, and the HUD makes room.
    const HudLayout layout = context.setup.touch ? HudLayout::Phone : HudLayout::Desktop;
    CatalogueReport report;
    const VitalsData vitals = LoadVitalsData(ShippedVitalsDataPath(), report);
    if (report.HasErrors()) return context.game.AddError(report.ToText());
    for (const auto& problem : report.problems) Log::Warning(report.Describe(problem));
    context.levelParts.push_back([layout, vitals](Scene& scene) {
        scene.ForEachObject([&](SceneObject& o) {
            if (PlayerVitals* v = o.GetComponent<PlayerVitals>()) ApplyVitalsData(vitals, *v);
        });
        BuildFallLedge(scene);
        BuildVitalsHud(scene, layout);
    });
    context.game.AddSnapshotField("vitals", [] { return VitalsSnapshot(); });
    context.game.AddSnapshotField("looking_at", [] { return LookingAtSnapshot(); });
}

}  // namespace cw
