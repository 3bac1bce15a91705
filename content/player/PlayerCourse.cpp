#include "content/player/PlayerCourse.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Scene.h"
#include "engine/terrain/TerrainData.h"

namespace cw {

namespace {

// The yard's frame: a point `forward` metres ahead and `right` metres to the side of the spawn.
struct Frame {
    Vector3 origin;
    Quaternion turn;
    Vector3 At(float right, float forward) const { return origin + turn * Vector3{right, 0, forward}; }
};

float GroundAt(const TerrainData& terrain, const Vector3& p) {
    const Vector3 size = terrain.Size();
    return terrain.GetInterpolatedHeight(std::clamp(p.x / size.x, 0.0f, 1.0f),
                                         std::clamp(p.z / size.z, 0.0f, 1.0f));
}

// The lowest ground under a square of half side `half` around `p` (so boxes never float).
float LowestGroundAround(const TerrainData& terrain, const Vector3& p, float half) {
    float low = GroundAt(terrain, p);
    for (float dx : {-half, half})
        for (float dz : {-half, half}) low = std::min(low, GroundAt(terrain, p + Vector3{dx, 0, dz}));
    return low;
}

SceneObject& Block(Scene& scene, Transform* parent, const char* name, const Vector3& centre,
                   const Quaternion& rotation, const Vector3& size, const std::shared_ptr<Material>& material,
                   bool solid = true) {
    SceneObject& o = scene.CreateObject(name, parent);
    o.GetTransform().SetPositionAndRotation(centre, rotation);
    o.AddComponent<MeshFilter>(Primitives::Box(size));
    o.AddComponent<MeshRenderer>(material);
    if (solid) o.AddComponent<BoxCollider>().SetSize(size);
    return o;
}

// A ladder against a wall: two rails and rungs to see, and the trigger volume tagged "Ladder"
// that the body climbs in. `facing` turns its forward into the wall; `base` is its foot.
void Ladder(Scene& scene, Transform* parent, const Vector3& base, const Quaternion& facing, float height,
            const std::shared_ptr<Material>& wood) {
    SceneObject& ladder = scene.CreateObject("Ladder", parent);
    ladder.SetTag("Ladder");
    // The volume reaches a little above the top, so the body climbs high enough to step off.
    const float reach = height + 0.6f;
    ladder.GetTransform().SetPositionAndRotation(base + Vector3{0, reach / 2, 0}, facing);
    BoxCollider& volume = ladder.AddComponent<BoxCollider>();
    volume.SetSize({1.0f, reach, 0.7f});
    volume.SetCenter({0, 0, -0.1f});
    volume.SetTrigger(true);
    Transform* t = &ladder.GetTransform();
    const float back = 0.22f;  // the rails stand just off the wall
    for (float side : {-0.3f, 0.3f})
        Block(scene, t, "Rail", base + facing * Vector3{side, height / 2 + 0.3f, back}, facing,
              {0.07f, height + 0.6f, 0.07f}, wood, false);
    for (float y = 0.3f; y < height + 0.3f; y += 0.35f)
        Block(scene, t, "Rung", base + facing * Vector3{0, y, back}, facing, {0.6f, 0.08f, 0.08f}, wood,
              false);
}

// A ramp of `degrees` rising along the frame's forward, its foot at `foot`, `length` along the slope.
void Ramp(Scene& scene, Transform* parent, const char* name, const Frame& frame, const Vector3& foot,
          float degrees, float length, float width, const std::shared_ptr<Material>& material) {
    const float thickness = 0.4f;
    const Quaternion tilt = frame.turn * Quaternion::Euler(-degrees, 0, 0);
    const Vector3 along = tilt * Vector3{0, 0, 1}, up = tilt * Vector3{0, 1, 0};
    // The top face's lower edge sits a little in the ground at the foot.
    const Vector3 centre = foot + along * (length / 2) - up * (thickness / 2) - Vector3{0, 0.05f, 0};
    Block(scene, parent, name, centre, tilt, {width, thickness, length}, material);
}

}  // namespace

void BuildPlayerCourse(Scene& scene, const TerrainData& terrain, const Vector3& spawn, float yaw) {
    SceneObject& yard = scene.CreateObject("Practice Yard");
    Transform* root = &yard.GetTransform();
    const Frame frame{spawn, Quaternion::Euler(0, yaw, 0)};
    auto wood = MakeMaterial("Planks", Color{0.55f, 0.38f, 0.22f});
    auto stone = MakeMaterial("Slab", Color{0.62f, 0.6f, 0.57f});

    // The lookout: 4 m square, its top 3 m above the ground at its front.
    const float side = 4, height = 3;
    const Vector3 lookoutAt = frame.At(-4, 10);
    const float front = GroundAt(terrain, frame.At(-4, 10 - side / 2));
    const float low = LowestGroundAround(terrain, lookoutAt, side / 2) - 1;
    const float top = front + height;
    Block(scene, root, "Lookout", {lookoutAt.x, (top + low) / 2, lookoutAt.z}, frame.turn,
          {side, top - low, side}, wood);
    // Ladders on its front face (towards the spawn) and on its right face.
    const Vector3 frontFoot = frame.At(-4, 10 - side / 2 - 0.35f);
    Ladder(scene, root, {frontFoot.x, GroundAt(terrain, frontFoot), frontFoot.z}, frame.turn,
           top - GroundAt(terrain, frontFoot), wood);
    const Vector3 sideFoot = frame.At(-4 + side / 2 + 0.35f, 10);
    Ladder(scene, root, {sideFoot.x, GroundAt(terrain, sideFoot), sideFoot.z},
           frame.turn * Quaternion::Euler(0, -90, 0), top - GroundAt(terrain, sideFoot), wood);

    // Two ramps side by side to the right: one too steep to walk up, one gentle.
    const Vector3 steepFoot = frame.At(4, 7);
    Ramp(scene, root, "Steep Ramp", frame, {steepFoot.x, GroundAt(terrain, steepFoot), steepFoot.z},
         kSteepRampDegrees, 7, 2.5f, stone);
    const Vector3 gentleFoot = frame.At(7, 7);
    Ramp(scene, root, "Gentle Ramp", frame, {gentleFoot.x, GroundAt(terrain, gentleFoot), gentleFoot.z}, 18,
         7, 2.5f, stone);

    // A beam at 1.4 m to crouch under, between two posts.
    const Vector3 beamAt = frame.At(0, 6);
    const float beamGround = GroundAt(terrain, beamAt);
    for (float dx : {-1.3f, 1.3f}) {
        const Vector3 post = frame.At(dx, 6);
        const float g = GroundAt(terrain, post);
        Block(scene, root, "Post", {post.x, g + 0.7f, post.z}, frame.turn, {0.2f, 1.4f + 2, 0.2f}, wood);
    }
    Block(scene, root, "Beam", {beamAt.x, beamGround + 1.4f + 0.15f, beamAt.z}, frame.turn,
          {2.8f, 0.3f, 1.2f}, wood);
}

}  // namespace cw
