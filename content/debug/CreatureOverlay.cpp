/*
 * Picks the brain closest to the camera each frame and works out its markers and text afresh.
 * Update makes the choice, ShowMarkers places the cone and bars, and Lines builds the panel's
 * text. Awake has to run first, since ShowMarkers draws nothing without the cone object. The bars
 * come from a pool that Segment grows on demand; those a frame doesn't need are hidden, not
 * destroyed. Update chooses only brains that have settings, and ShowMarkers relies on that.
 */
#include "content/debug/CreatureOverlay.h"

#include <cmath>
#include <limits>

#include "engine/core/NumberText.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Engine.h"
#include "engine/terrain/Terrain.h"
#include "engine/ui/DebugOverlay.h"
#include "game/ai/AIBrain.h"
#include "game/ai/AISettings.h"
#include "game/ai/Extensions.h"

namespace cw {
namespace {

std::string Position(const Vector3& p) {
    return FormatFloat(p.x) + " " + FormatFloat(p.y) + " " + FormatFloat(p.z);
}

// The view sphere's slice within the half-angle, as a fan laid over the ground in front of
// `origin` along `forward` (world space): on slopes it follows the terrain instead of cutting
// through it or hanging over the viewer.
void FillCone(Mesh& mesh, const Vector3& origin, const Vector3& forward, int viewAngle, int viewRadius,
              const Terrain* terrain) {
    // The halving is done in integers: 90 gives 45 degrees to each side, and so does 91.
    const float half = static_cast<float>(viewAngle / 2) * 3.14159265f / 180;
    // Measured from +z towards +x, to match the sin and cos below. The pitch of `forward` is
    // dropped, so looking up or down doesn't shorten the fan.
    const float heading = std::atan2(forward.x, forward.z);
    const int steps = 24;
    auto onGround = [&](Vector3 p) {
        // The small lift keeps the fan from flickering against the ground. Without a terrain the
        // fan lies flat at the origin's height.
        p.y = (terrain ? terrain->SampleWorldHeight(p) : origin.y) + 0.15f;
        return p;
    };
    // These are world positions, so they land in the right place only while the cone object's own
    // world transform is the identity.
    std::vector<Vector3> vertices{onGround(origin)};
    for (int i = 0; i <= steps; ++i) {
        const float a = heading - half + 2 * half * static_cast<float>(i) / steps;
        // Two rings, at half and full radius, give the fan more points to bend with the terrain.
        // With 24 steps that makes 1 + 25 * 2 = 51 vertices.
        for (float share : {0.5f, 1.0f})
            vertices.push_back(onGround(origin + Vector3{std::sin(a), 0, std::cos(a)} *
                                                     (share * static_cast<float>(viewRadius))));
    }
    std::vector<uint32_t> indices;
    auto both = [&](uint32_t a, uint32_t b, uint32_t c) {
        indices.insert(indices.end(), {a, b, c, a, c, b});  // seen from below too
    };
    for (uint32_t i = 0; i < static_cast<uint32_t>(steps); ++i) {
        // Vertex 0 is the origin, and each step adds a mid and a rim vertex. Step 0 uses 1 and 2
        // with 3 and 4 from the next step: one triangle to the origin and two for the outer quad.
        const uint32_t mid = 1 + 2 * i, rim = mid + 1, nextMid = mid + 2, nextRim = mid + 3;
        both(0, mid, nextMid);
        both(mid, rim, nextRim);
        both(mid, nextRim, nextMid);
    }
    mesh.SetVertices(std::move(vertices));
    mesh.SetIndices(std::move(indices));
    mesh.RecalculateNormals();
}

std::shared_ptr<Material> OverlayMaterial(const char* name, const Color& colour) {
    auto material = MakeMaterial(name, colour);
    material->SetRenderMode(Material::RenderMode::Transparent);
    return material;
}

}  // namespace

AIBrain* CreatureOverlay::Shown() const {
    return m_Shown.Get();
}

void CreatureOverlay::SetVisible(bool visible) {
    m_Visible = visible;
    // Update returns early while hidden, so the markers have to be cleared here. Showing needs no
    // such step, as the next Update places them.
    if (!visible) ShowMarkers(nullptr);
}

void CreatureOverlay::Awake() {
    SceneObject& cone = GameObject().GetScene().CreateObject("View Cone", &GetTransform());
    cone.AddComponent<MeshFilter>();
    cone.AddComponent<MeshRenderer>(OverlayMaterial("Overlay Cone", Color{1.0f, 0.85f, 0.2f, 0.28f}));
    cone.SetActive(false);
    m_Cone = &cone;
}

std::vector<std::string> CreatureOverlay::Lines(const AIBrain& brain) {
    std::vector<std::string> lines;
    const SceneObject& o = brain.GameObject();
    lines.push_back(o.Name() + " at " + Position(o.GetTransform().Position()));
    lines.push_back("World state:" + Extensions::GetDisplayInfoForAll(brain.WorldState(), "\n  "));
    lines.push_back("Goals (current: " +
                    (brain.CurrentGoal() ? brain.CurrentGoal()->Name() : std::string("none")) + "):");
    for (const auto& goal : brain.AvailableGoals())
        lines.push_back(std::string(goal.get() == brain.CurrentGoal() ? "  > " : "    ") + goal->Name() +
                        "  " + FormatFloat(goal->Priority()) + "  [" + FormatFloat(goal->m_PriorityRange.x) +
                        ", " + FormatFloat(goal->m_PriorityRange.y) + "]");
    std::string queue = "Queue:";
    for (const Action* action : brain.GetActionQueue())
        queue += " " + action->Name() + (action->IsActive() ? " (active)" : "") + " >";
    if (brain.GetActionQueue().Empty())
        queue += " empty";
    else
        queue.pop_back();
    lines.push_back(queue);
    if (AISettings* settings = brain.Settings()) {
        EntityDetection& sight = settings->Detection();
        std::string tracked;
        for (const auto& t : sight.StillInRangeTargets())
            if (t) tracked += " " + t->Name();
        lines.push_back("Sight: radius " + std::to_string(sight.ViewRadius()) + ", angle " +
                        std::to_string(sight.ViewAngle()) + ", tracks" +
                        (tracked.empty() ? " nobody" : tracked) +
                        (sight.HasVisibleTarget() ? " (seen)" : ""));
        if (const NavMeshAgent* agent = settings->Movement().Agent()) {
            const std::vector<Vector3> corners = agent->PathCorners();
            std::string path = "Path: ";
            if (corners.empty())
                path += "none";
            else
                path += std::to_string(corners.size()) + " points to " + Position(corners.back()) + ", " +
                        FormatFloat(agent->RemainingDistance()) + " m left";
            lines.push_back(path);
        }
    }
    return lines;
}

SceneObject& CreatureOverlay::Segment(size_t index) {
    // Creates segments until `index` exists and afterwards returns the same objects again.
    while (m_Segments.size() <= index) {
        // One unit box is shared by every segment; PlaceSegment shapes it through the transform's
        // scale.
        static const auto mesh = Primitives::Box({1, 1, 1});
        SceneObject& s = GameObject().GetScene().CreateObject("Overlay Segment", &GetTransform());
        s.AddComponent<MeshFilter>(mesh);
        // The colour is fixed at creation by position in the pool: only segment 0 gets the target
        // colour.
        const bool target = m_Segments.empty();
        s.AddComponent<MeshRenderer>(target
                                         ? OverlayMaterial("Overlay Target", Color{1, 0.2f, 0.15f, 0.9f})
                                         : OverlayMaterial("Overlay Path", Color{0.2f, 0.8f, 1.0f, 0.85f}));
        m_Segments.emplace_back(&s);
    }
    return *m_Segments[index].Get();
}

void CreatureOverlay::PlaceSegment(SceneObject& segment, const Vector3& from, const Vector3& to,
                                   float width) {
    const Vector3 d = to - from;
    const float length = d.Magnitude();
    // Ends that meet leave no direction to look along, and dividing by the length would fail, so
    // the bar is hidden instead.
    segment.SetActive(length > 1e-3f);
    if (length <= 1e-3f) return;
    Transform& t = segment.GetTransform();
    t.SetPosition((from + to) * 0.5f);
    // LookRotation needs an up vector that isn't parallel to the direction. Within about 8 degrees
    // of vertical, Up is too close, so Forward takes its place.
    t.SetRotation(Quaternion::LookRotation(
        d / length, std::fabs(d.y) > 0.99f * length ? Vector3::Forward() : Vector3::Up()));
    // The box's z axis runs along the line, so a 3 m gap with width 0.05 gives a scale of 0.05,
    // 0.05, 3.
    t.SetLocalScale({width, width, length});
}

// Takes segments in order, counting them in `used`, and hides the rest. Null hides everything. A
// brain passed here must have settings, because they are used without a check.
void CreatureOverlay::ShowMarkers(const AIBrain* brain) {
    size_t used = 0;
    SceneObject* cone = m_Cone.Get();
    if (brain && cone) {
        AISettings* settings = brain->Settings();
        EntityDetection& sight = settings->Detection();
        const Transform* eyes = sight.Eyes();
        const Vector3 from = eyes ? eyes->Position() : brain->GetTransform().Position();
        const Vector3 forward = eyes ? eyes->Forward() : brain->GetTransform().Forward();
        MeshFilter* filter = cone->GetComponent<MeshFilter>();
        // The mesh is made once and refilled on later calls.
        if (!filter->SharedMesh()) filter->SetSharedMesh(std::make_shared<Mesh>("View Cone"));
        FillCone(*filter->SharedMesh(), brain->GetTransform().Position(), forward, sight.ViewAngle(),
                 sight.ViewRadius(), Terrain::ActiveTerrain());
        cone->SetActive(true);
        // The line ends one unit above the target's origin, so it doesn't run into the ground at
        // its feet.
        for (const auto& target : sight.StillInRangeTargets())
            if (target)
                PlaceSegment(Segment(used++), from, target->GetTransform().Position() + Vector3::Up(), 0.05f);
        // Without this the first leg of the path would take segment 0 and be drawn in the target's
        // colour.
        if (used == 0) Segment(0).SetActive(false), used = 1;  // the target line's slot stays first
        if (const NavMeshAgent* agent = settings->Movement().Agent()) {
            Vector3 last = brain->GetTransform().Position() + Vector3{0, 0.15f, 0};
            for (const Vector3& corner : agent->PathCorners()) {
                const Vector3 point = corner + Vector3{0, 0.15f, 0};
                // Each leg starts where the previous one ended. A first corner at the creature's
                // own position makes a leg of no length, which PlaceSegment hides though it still
                // uses a slot.
                PlaceSegment(Segment(used++), last, point, 0.12f);
                last = point;
            }
        }
    } else if (cone) {
        cone->SetActive(false);
    }
    // If the last frame used 6 segments and this one uses 4, segments 4 and 5 are switched off
    // here.
    for (size_t i = used; i < m_Segments.size(); ++i)
        if (SceneObject* s = m_Segments[i].Get()) s->SetActive(false);
}

void CreatureOverlay::Update() {
    if (Input::GetKeyDown(KeyCode::F7)) SetVisible(!m_Visible);
    if (!m_Visible) return;
    const Camera* camera = Camera::Main();
    const Vector3 view = camera ? camera->GetTransform().Position() : GetTransform().Position();
    AIBrain* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (AIBrain* brain : Engine::Current().FindObjectsOfType<AIBrain>()) {
        const float d = (brain->GetTransform().Position() - view).SqrMagnitude();
        // Squared distances give the same order as real ones and save the square root. On a tie
        // the first brain found stays.
        if (d < best && brain->Settings()) best = d, nearest = brain;
    }
    m_Shown = nearest;
    // Also called when no brain was found, so markers from the last frame disappear.
    ShowMarkers(nearest);
    if (!nearest || !DebugOverlay::IsActive()) return;
    if (DebugOverlay::BeginWindow("Creature (F7)"))
        for (const std::string& line : Lines(*nearest)) DebugOverlay::Label(line.c_str());
    // Called whether or not BeginWindow returned true; only the labels depend on its result.
    DebugOverlay::EndWindow();
}

}  // namespace cw
