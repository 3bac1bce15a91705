/*
 * Gives the level its clock, its day and night look and two lamps, and opens the time to commands
 * and snapshots. InstallDayCycle only registers things; the scene objects appear when the level
 * part it adds is run. The command and the snapshot fields look the clock up through
 * TimeOfDay::Instance() on every call instead of keeping a pointer, so they also cope with a scene
 * that has none.
 */
#include "content/world/DayCycle.h"

#include <cmath>

#include "content/InstallGame.h"
#include "content/InstallSteps.h"
#include "content/player/PlayerRig.h"
#include "engine/core/NumberText.h"
#include "engine/input/CommandRegistry.h"
#include "engine/input/SnapshotRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/terrain/Terrain.h"
#include "game/world/Lamp.h"
#include "game/world/TimeOfDay.h"

namespace cw {

namespace {

// Times of the day as fractions: midnight 0, 06:00 0.25, noon 0.5, 18:00 0.75.
constexpr float kHour = 1.0f / 24;

// Keys are pairs of day fraction and value, listed in order of time.
AnimationCurve Curve(std::initializer_list<std::pair<float, float>> keys) {
    AnimationCurve curve;
    for (const auto& [time, value] : keys) curve.AddKey(time, value);
    return curve;
}

// The pairs put the time first, as in Curve, while AddColorKey takes the colour first.
Gradient Ramp(std::initializer_list<std::pair<float, Color>> keys) {
    Gradient ramp;
    for (const auto& [time, color] : keys) ramp.AddColorKey(color, time);
    return ramp;
}

const Color kNightFog{0.045f, 0.06f, 0.11f};
const Color kDawnFog{0.86f, 0.62f, 0.48f};
const Color kDayFog{0.68f, 0.76f, 0.84f};
const Color kDuskFog{0.92f, 0.52f, 0.30f};

}  // namespace

// Fills in the clock's settings and leaves the lights themselves alone. Curves with keys at both 0
// and 1 hold the same value there, so nothing jumps when the day wraps at midnight; keep the two
// ends equal when changing one.
void ConfigureDayCycle(TimeOfDay& clock) {
    // The sun stays a little above zero at night: the ambient light follows it, and a
    // trace of it keeps the shadowed side of a hill from turning pure black.
    clock.m_SunIntensity = Curve({{0, 0.04f},
                                  {5 * kHour, 0.04f},
                                  {6.5f * kHour, 0.45f},
                                  {8.5f * kHour, 1.0f},
                                  {12 * kHour, 1.15f},
                                  {15.5f * kHour, 1.0f},
                                  {17.5f * kHour, 0.45f},
                                  {19 * kHour, 0.04f},
                                  {1, 0.04f}});
    // The moon is at zero from 06:18 to 17:42. The sun is already at 0.45 by 06:30 and still there
    // at 17:30, so one light fades in while the other fades out and twilight has no dark gap.
    clock.m_MoonIntensity = Curve({{0, 0.42f},
                                   {4 * kHour, 0.38f},
                                   {6.3f * kHour, 0},
                                   {17.7f * kHour, 0},
                                   {20 * kHour, 0.38f},
                                   {1, 0.42f}});
    // 1 is the full night sky and 0 the full day sky: night until 05:00, day from 07:30 to 16:30,
    // night again from 19:00.
    clock.m_SkyboxBlend =
        Curve({{0, 1}, {5 * kHour, 1}, {7.5f * kHour, 0}, {16.5f * kHour, 0}, {19 * kHour, 1}, {1, 1}});
    // Thickest at night and thinnest from 09:00 to 16:00.
    clock.m_FogIntensity = Curve({{0, 0.008f},
                                  {5.5f * kHour, 0.008f},
                                  {6.5f * kHour, 0.0075f},
                                  {9 * kHour, 0.0045f},
                                  {16 * kHour, 0.0045f},
                                  {18.5f * kHour, 0.006f},
                                  {20 * kHour, 0.008f},
                                  {1, 0.008f}});
    // The dawn colour peaks at 06:30 and the dusk colour at 17:48, each between the steady night
    // and day colours.
    clock.m_FogColor = Ramp({{0, kNightFog},
                             {5 * kHour, kNightFog},
                             {6.5f * kHour, kDawnFog},
                             {9 * kHour, kDayFog},
                             {16 * kHour, kDayFog},
                             {17.8f * kHour, kDuskFog},
                             {19.5f * kHour, kNightFog},
                             {1, kNightFog}});
    // Keyed only from 05:30 to 18:12, around the hours of daylight: orange at both ends and nearly
    // white at noon.
    clock.m_SunColor = Ramp({{5.5f * kHour, Color{1.0f, 0.50f, 0.28f}},
                             {8.5f * kHour, Color{1.0f, 0.93f, 0.82f}},
                             {12 * kHour, Color{1.0f, 0.97f, 0.90f}},
                             {15.5f * kHour, Color{1.0f, 0.90f, 0.75f}},
                             {18.2f * kHour, Color{1.0f, 0.42f, 0.18f}}});
    // Two equal keys keep the moon's colour constant all night.
    clock.m_MoonColor = Ramp({{0, Color{0.50f, 0.62f, 1.0f}}, {1, Color{0.50f, 0.62f, 1.0f}}});
    // The game starts in the morning light, not at the 06:00 edge of the night.
    clock.m_CurrentHour = 8;
    // A continued game resumes at the hour it was left (a new game clears the key).
    clock.m_KeepTimeInStore = true;
}

// Needs objects named "Sun" and "Moon" that carry a Light. If either is missing it returns null
// before creating anything, and the scene gets no clock.
TimeOfDay* BuildDayCycle(Scene& scene) {
    Light* sun = nullptr;
    Light* moon = nullptr;
    scene.ForEachObject([&](SceneObject& o) {
        // The first match is kept; an object with the right name but no Light leaves the pointer
        // null, so the search goes on to the next one.
        if (!sun && o.Name() == "Sun") sun = o.GetComponent<Light>();
        if (!moon && o.Name() == "Moon") moon = o.GetComponent<Light>();
    });
    if (!sun || !moon) return nullptr;
    moon->SetShadows(Light::Shadows::Soft);  // the stronger light casts: the moon at night
    SceneObject& owner = scene.CreateObject("Time Of Day");
    TimeOfDay& clock = owner.AddComponent<TimeOfDay>();
    clock.m_Sun = Handle<Light>(sun);
    clock.m_Moon = Handle<Light>(moon);
    // Read once, here, so the level's skybox has to be in the render settings before this runs.
    clock.m_Skybox = RenderSettings::Skybox();
    ConfigureDayCycle(clock);
    return &clock;
}

// The position is the foot of the post. The pole is 2.2 high and centred at 1.1, so it stands from
// 0 to 2.2; the head, 0.28 high and centred at 2.3, reaches from 2.16 to 2.44 and overlaps the
// pole's top slightly, leaving no gap.
SceneObject& BuildLampPost(Scene& scene, const std::string& name, float x, float y, float z) {
    SceneObject& post = scene.CreateObject(name);
    post.GetTransform().SetPosition({x, y, z});
    SceneObject& pole = scene.CreateObject("Pole", &post.GetTransform());
    pole.GetTransform().SetLocalPosition({0, 1.1f, 0});
    pole.AddComponent<MeshFilter>(Primitives::Box({0.12f, 2.2f, 0.12f}));
    pole.AddComponent<MeshRenderer>(MakeMaterial("Lamp Pole", Color{0.32f, 0.24f, 0.16f}));
    pole.AddComponent<BoxCollider>().SetSize({0.12f, 2.2f, 0.12f});
    SceneObject& head = scene.CreateObject("Lamp Head", &post.GetTransform());
    head.GetTransform().SetLocalPosition({0, 2.3f, 0});
    head.AddComponent<MeshFilter>(Primitives::Box({0.28f, 0.28f, 0.28f}));
    // Unlit, so the glass keeps its warm colour in the dark instead of being shaded by the scene's
    // lights.
    head.AddComponent<MeshRenderer>(MakeMaterial("Lamp Glass", Color{1.0f, 0.85f, 0.55f}, "Unlit"));
    head.AddComponent<BoxCollider>().SetSize({0.28f, 0.28f, 0.28f});
    Light& light = head.AddComponent<Light>();
    light.SetType(Light::Type::Point);
    light.SetColor({1.0f, 0.78f, 0.45f});
    light.SetIntensity(1.6f);
    light.SetRange(9);
    Lamp& lamp = post.AddComponent<Lamp>();
    lamp.m_Mode = Lamp::Mode::Both;
    // The Lamp sits on the post but the light on its head, so the lamp needs this handle to reach
    // it.
    lamp.m_Light = Handle<Light>(&light);
    return post;
}

// The time as a fraction of the day, so 18:00 gives 0.75; empty when there is no clock.
std::string TimeOfDaySnapshot() {
    const TimeOfDay* clock = TimeOfDay::Instance();
    return clock ? FormatFloat(clock->NormalizedTime()) : std::string();
}

// Anything but the Night state reports "Day", while a missing clock gives an empty string and not
// "Day". The text is quoted because it is a string value, unlike the number above.
std::string DayStateSnapshot() {
    const TimeOfDay* clock = TimeOfDay::Instance();
    if (!clock) return {};
    return SnapshotRegistry::Quote(clock->State.Is(ET::TimeOfDay::Night) ? "Night" : "Day");
}

void AddTimeCommands(CommandRegistry& commands) {
    commands.Add("time T", [](const CommandArgs& args) {
        float time = 0;
        // The finite test matters on its own: text may parse as infinity or NaN, and neither is a
        // usable time.
        if (!TryParseFloat(args[0], time) || !std::isfinite(time))
            return CommandResult::Failed("bad time '" + args[0] + "' (0 midnight, 0.5 noon)");
        TimeOfDay* clock = TimeOfDay::Instance();
        // A clock that exists but is disabled is refused too, so the command does not report
        // success on one that is not running.
        if (!clock || !clock->IsActiveAndEnabled())
            return CommandResult::Failed("no time of day in the scene");
        clock->SetNormalizedTime(time);
        return CommandResult::Ok();
    });
}

namespace {

// Two lamps by the path ahead of the spawn, so the first dusk shows them switching on.
void BuildSpawnLamps(Scene& scene) {
    const SpawnGround spawn = FindSpawnGround(scene);
    // Without spawn ground there is nowhere to measure from, so no lamps are built.
    if (!spawn.Found()) return;
    // One lamp 3 units to each side, both 6 ahead, which leaves the way between them open.
    for (const float side : {-3.0f, 3.0f}) {
        const Vector3 foot = spawn.Beside(side, 6);
        BuildLampPost(scene, "Lamp Post", foot.x, foot.y, foot.z);
    }
}

}  // namespace

void InstallDayCycle(InstallContext& context) {
    context.levelParts.push_back([](Scene& scene) {
        // The result is not needed: when the lights are missing the level goes on without a clock,
        // and the lamps are still built.
        BuildDayCycle(scene);
        BuildSpawnLamps(scene);
    });
    AddTimeCommands(context.game.Commands());
    context.game.AddSnapshotField("time_of_day", TimeOfDaySnapshot);
    context.game.AddSnapshotField("day_state", DayStateSnapshot);
}

}  // namespace cw
