/*
 * Turns the kinds of the loot catalogue into engine templates, each a function that builds an
 * object's parts, colliders and components on a given root when the template is instantiated. The
 * functions capture their kind and loot by value, so they do not depend on the catalogue
 * afterwards. A mineable and its destroyed form are tied together by DestroyedFormName alone,
 * which names the template here and fills the mineable's m_DestroyedObject. Destroyed forms
 * schedule their own removal as they are built.
 */
#include "content/gathering/GatheringTemplates.h"

#include <memory>
#include <vector>

#include "content/gathering/LootCatalogue.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/gathering/MineableStone.h"
#include "game/gathering/MineableTree.h"
#include "game/gathering/RefillAtDawn.h"
#include "game/persistence/LootContainerSave.h"
#include "game/stations/LootObject.h"

namespace cw {

namespace {

// The proportions of the trees the terrain draws (at scale 1), so a felled trunk looks like
// the tree that stood there.
constexpr float kTreeHeight = 9;
// Shared by the falling log and the stump, so the two halves of a felled tree fit together.
constexpr float kTrunkRadius = 0.225f;
constexpr float kCrownRadius = 2.2f;
// The height at which the tree is cut: the stump fills what is below, and the trunk object has its
// origin here, so heights measured from the ground lose this much in the trunk's space.
constexpr float kStumpHeight = 0.45f;
constexpr int kWellStones = 12;

// Returns a copy, which the templates keep; a table that is not found gives no loot.
std::vector<LootItem> LootOf(const MineableKind& kind, const LootCatalogue& catalogue) {
    const LootTable* table = catalogue.FindTable(kind.table);
    return table ? table->entries : std::vector<LootItem>{};
}

// Decides both which templates a kind gets and the name of its destroyed form. A new tree shape
// has to be added here as well as to MineableShapes, or it would be registered as a bush.
bool IsTree(const MineableKind& kind) {
    return kind.shape == "pine" || kind.shape == "oak" || kind.shape == "birch";
}

std::shared_ptr<Material> Plain(const char* name, const Color& colour) {
    return MakeMaterial(name, colour);
}

// A coloured mesh on a new child of `parent` at `at` (local).
SceneObject& Part(SceneObject& parent, const char* name, std::shared_ptr<Mesh> mesh,
                  const std::shared_ptr<Material>& material, const Vector3& at,
                  const Vector3& scale = Vector3::One()) {
    // Parts are for looks and get no collider here: the collider goes on the root, or on the
    // returned part where a caller adds one, as the rubble does.
    SceneObject& part = parent.GetScene().CreateObject(name, &parent.GetTransform());
    part.GetTransform().SetLocalPosition(at);
    part.GetTransform().SetLocalScale(scale);
    part.AddComponent<MeshFilter>(std::move(mesh));
    part.AddComponent<MeshRenderer>(material);
    return part;
}

Color BarkColour(const std::string& shape) {
    return shape == "birch" ? Color{0.86f, 0.84f, 0.78f} : Color{0.42f, 0.30f, 0.20f};
}
// Oak has no case of its own and takes the last colour.
Color LeafColour(const std::string& shape) {
    if (shape == "pine") return {0.16f, 0.36f, 0.22f};
    if (shape == "birch") return {0.55f, 0.70f, 0.30f};
    return {0.28f, 0.50f, 0.22f};
}

// The fallen part of a tree: trunk and crown as one rigid body, tipped a little so it topples.
void BuildTrunk(Scene& scene, const Vector3& base, const std::string& name, const std::string& shape) {
    // The trunk is made as an object of its own, not as a child of the stump, so it can fall
    // freely and vanish earlier.
    const bool conifer = shape == "pine";
    // For a pine 0.35 * 9 - 0.45 = 2.7, for the others 0.5 * 9 - 0.45 = 4.05; the crown covers the
    // rest of the height.
    const float trunkHeight = (conifer ? 0.35f : 0.5f) * kTreeHeight - kStumpHeight;
    SceneObject& trunk = scene.CreateObject(name + " Trunk");
    trunk.GetTransform().SetPositionAndRotation(base + Vector3{0, kStumpHeight, 0},
                                                Quaternion::Euler(6, 0, 0));
    const auto bark = Plain("Bark", BarkColour(shape));
    const auto leaves = Plain("Leaves", LeafColour(shape));
    Part(trunk, "Log", Primitives::Cylinder(kTrunkRadius, trunkHeight, 8), bark, {0, trunkHeight / 2, 0});
    // 9 - 0.45 = 8.55, the length of the whole falling part, crown included.
    const float top = kTreeHeight - kStumpHeight;
    if (conifer) {
        // The lower cone has a radius of 2.2 * 0.85 = 1.87, the upper one 0.7 of that, about 1.31.
        const float r = kCrownRadius * 0.85f;
        Part(trunk, "Crown", Primitives::Cone(r, kTreeHeight * 0.55f, 9), leaves,
             {0, kTreeHeight * 0.25f, 0});
        Part(trunk, "Top", Primitives::Cone(r * 0.7f, kTreeHeight * 0.4f, 9), leaves,
             {0, kTreeHeight * 0.6f, 0});
    } else {
        // A unit sphere stretched to 2.2 sideways and 2.7 up. Its centre is 6.12 above the ground,
        // so 5.67 in the trunk's space, and its lower end at 2.97 hides the top of the log at
        // 4.05.
        Part(trunk, "Crown", Primitives::Sphere(1, 10), leaves, {0, kTreeHeight * 0.68f - kStumpHeight, 0},
             {kCrownRadius, kTreeHeight * 0.3f, kCrownRadius});
    }
    // One capsule stands for log and crown together. Its radius lies between the log's and the
    // drawn crown's, so the leaves sink partly into the ground when the tree lies down.
    CapsuleCollider& collider = trunk.AddComponent<CapsuleCollider>();
    collider.SetRadius(conifer ? 0.9f : 1.2f);
    collider.SetHeight(top);
    collider.SetCenter({0, top / 2, 0});
    Rigidbody& body = trunk.AddComponent<Rigidbody>();
    body.SetMass(250);
    // Spins about the same axis as the starting tilt, so the push and the lean work together.
    body.SetAngularVelocity({0.8f, 0, 0});
    scene.GetEngine().Destroy(&trunk, kFelledTrunkSeconds);
}

// The standing template has no mesh, and its felled one builds the stump on the root and the trunk
// beside it in the scene.
void RegisterTree(Engine& engine, const MineableKind& kind, const LootCatalogue& catalogue) {
    engine.RegisterTemplate(kind.name, [kind, loot = LootOf(kind, catalogue)](SceneObject& root) {
        CapsuleCollider& trunk = root.AddComponent<CapsuleCollider>();
        // Wider than the drawn trunk (0.35 against 0.225), which makes it easier to hit. Height 4
        // with the centre at 2 puts its foot on the ground.
        trunk.SetRadius(0.35f);
        trunk.SetHeight(4);
        trunk.SetCenter({0, 2, 0});
        ConfigureMineable(root.AddComponent<MineableTree>(), kind, loot);
    });
    engine.RegisterTemplate(DestroyedFormName(kind), [kind](SceneObject& root) {
        // The root of the felled form is the stump itself, so it takes that name in place of the
        // template's.
        root.SetName(kind.name + " Stump");
        Part(root, "Stump", Primitives::Cylinder(kTrunkRadius * 1.1f, kStumpHeight, 8),
             Plain("Bark", BarkColour(kind.shape)), {0, kStumpHeight / 2, 0});
        CapsuleCollider& stump = root.AddComponent<CapsuleCollider>();
        stump.SetRadius(kTrunkRadius);
        stump.SetHeight(kStumpHeight);
        stump.SetCenter({0, kStumpHeight / 2, 0});
        Engine& owner = root.GetScene().GetEngine();
        // Reads the root's position while the template is being built, so the root must already
        // stand where the tree was.
        BuildTrunk(root.GetScene(), root.GetTransform().Position(), kind.name, kind.shape);
        owner.Destroy(&root, kStumpSeconds);
    });
}

void RegisterRock(Engine& engine, const MineableKind& kind, const LootCatalogue& catalogue) {
    engine.RegisterTemplate(kind.name, [kind, loot = LootOf(kind, catalogue)](SceneObject& root) {
        root.AddComponent<MeshFilter>(Primitives::Sphere(1, 12));
        root.AddComponent<MeshRenderer>(Plain("Stone", {0.55f, 0.54f, 0.52f}));
        // Flattens the ball into a boulder with half extents of 1.1, 0.75 and 1.0; FurnishSpawn's
        // lift of the rock counts on this height.
        root.GetTransform().SetLocalScale({1.1f, 0.75f, 1.0f});
        root.AddComponent<SphereCollider>().SetRadius(1);
        ConfigureMineable(root.AddComponent<MineableStone>(), kind, loot);
    });
    engine.RegisterTemplate(DestroyedFormName(kind), [](SceneObject& root) {
        const auto stone = Plain("Stone", {0.55f, 0.54f, 0.52f});
        const Vector3 pieces[] = {{0.3f, 0.15f, 0.1f},
                                  {-0.35f, 0.12f, 0.25f},
                                  {0.05f, 0.1f, -0.4f},
                                  {-0.2f, 0.2f, -0.1f},
                                  {0.45f, 0.1f, -0.3f}};
        // Each piece is 0.85 times the one before: 0.35, then about 0.30, 0.25, 0.21 and 0.18.
        float size = 0.35f;
        for (const Vector3& at : pieces) {
            SceneObject& piece = Part(root, "Piece", Primitives::Box({size, size * 0.7f, size}), stone, at);
            // Same size as the mesh. The pieces have no rigid body, so they stay where they are
            // put.
            piece.AddComponent<BoxCollider>().SetSize({size, size * 0.7f, size});
            size *= 0.85f;
        }
        root.GetScene().GetEngine().Destroy(&root, kRubbleSeconds);
    });
}

// Also takes whatever shape is neither a tree nor a rock. There is one template, because
// DestroyedFormName gives such kinds no destroyed form.
void RegisterBush(Engine& engine, const MineableKind& kind, const LootCatalogue& catalogue) {
    engine.RegisterTemplate(kind.name, [kind, loot = LootOf(kind, catalogue)](SceneObject& root) {
        Part(root, "Leaves", Primitives::Sphere(1, 10), Plain("Leaves", {0.20f, 0.42f, 0.18f}), {0, 0.45f, 0},
             {0.75f, 0.5f, 0.75f});
        const auto berries = Plain("Berries", {0.72f, 0.10f, 0.18f});
        const Vector3 spots[] = {
            {0.5f, 0.6f, 0.2f}, {-0.4f, 0.7f, 0.35f}, {0.1f, 0.85f, -0.5f}, {-0.2f, 0.5f, -0.55f}};
        for (const Vector3& at : spots) Part(root, "Berry", Primitives::Sphere(0.08f, 6), berries, at);
        SphereCollider& collider = root.AddComponent<SphereCollider>();
        // A single sphere round the bush, reaching up to 0.7 + 0.45 = 1.15; the berries have no
        // colliders of their own.
        collider.SetRadius(0.7f);
        collider.SetCenter({0, 0.45f, 0});
        ConfigureMineable(root.AddComponent<MineableObject>(), kind, loot);
    });
}

// A knee-high ring of stones round dark water, its collider the ring's square: the view ray
// finds the container on the root.
void BuildWell(SceneObject& root) {
    const auto stone = Plain("Well Stone", {0.52f, 0.51f, 0.49f});
    const auto water = Plain("Well Water", {0.10f, 0.22f, 0.30f});
    const float radius = 0.7f;
    const Vector3 block{0.42f, 0.3f, 0.26f};
    for (int course = 0; course < 2; ++course)
        for (int i = 0; i < kWellStones; ++i) {
            // The upper course sits over the joints of the lower one.
            const float degrees = (static_cast<float>(i) + 0.5f * static_cast<float>(course)) * 360.0f /
                                  static_cast<float>(kWellStones);
            // Twelve stones stand 30 degrees apart: stone 3 is at 90 degrees in the lower course
            // and at 105 in the upper.
            const Quaternion turn = Quaternion::Euler(0, degrees, 0);
            // The turn carries the stone out to its place on the ring, at a height of 0.15 or
            // 0.45. Neighbours' centres are about 0.36 apart and a stone is 0.42 wide, so they
            // overlap and leave no gap.
            SceneObject& piece =
                Part(root, "Stone", Primitives::Box(block), stone,
                     turn * Vector3{0, block.y * (static_cast<float>(course) + 0.5f), radius});
            // The same turn once more, now for the stone itself, so its 0.26 side points at the
            // centre.
            piece.GetTransform().SetLocalRotation(turn);
        }
    // The disc's radius of 0.65 runs under the stones, whose inner faces are at 0.57, so no gap
    // shows at the rim.
    Part(root, "Water", Primitives::Cylinder(radius - 0.05f, 0.04f, 16), water, {0, 0.4f, 0});
    // Two courses of 0.3 make 0.6, and the side is 2 * (0.7 + 0.13) = 1.66, out to the stones'
    // outer faces.
    const float height = 2 * block.y, side = 2 * (radius + block.z / 2);
    BoxCollider& collider = root.AddComponent<BoxCollider>();
    collider.SetSize({side, height, side});
    collider.SetCenter({0, height / 2, 0});
}

void BuildChest(SceneObject& root, LootObject& loot) {
    const Vector3 size{1.0f, 0.55f, 0.6f};
    const auto wood = Plain("Chest Wood", {0.50f, 0.33f, 0.18f});
    const auto band = Plain("Chest Band", {0.25f, 0.24f, 0.22f});
    Part(root, "Body", Primitives::Box(size), wood, {0, size.y / 2, 0});
    // Stands out 0.01 on each side, so its faces do not coincide with the body's and flicker.
    Part(root, "Band", Primitives::Box({size.x + 0.02f, 0.06f, size.z + 0.02f}), band, {0, size.y * 0.7f, 0});
    // The lid turns about its hinge along the back edge.
    SceneObject& hinge = root.GetScene().CreateObject("Lid", &root.GetTransform());
    // The hinge has no mesh and sits on the pivot; the board hangs half a depth in front of it.
    // Turning the hinge therefore swings the lid, where turning the board would spin it about its
    // middle.
    hinge.GetTransform().SetLocalPosition({0, size.y, -size.z / 2});
    Part(hinge, "Lid Board", Primitives::Box({size.x, 0.08f, size.z}), wood, {0, 0.04f, size.z / 2});
    BoxCollider& collider = root.AddComponent<BoxCollider>();
    // Covers the body and the closed lid, 0.55 + 0.08 = 0.63 high. It belongs to the root, so it
    // keeps its shape when the lid turns.
    collider.SetSize({size.x, size.y + 0.08f, size.z});
    collider.SetCenter({0, (size.y + 0.08f) / 2, 0});
    // A well sets no cover, which is why BuildWell does not take the LootObject.
    loot.m_Cover = Handle<SceneObject>(&hinge);
    // Opening to the back, away from the player in front of it.
    loot.m_OpenRotation = -70;
}

void RegisterContainer(Engine& engine, const LootContainerKind& kind) {
    engine.RegisterTemplate(kind.name, [kind](SceneObject& root) {
        // Added first, because the chest's lid, the refill and the save all refer to it.
        LootObject& loot = root.AddComponent<LootObject>();
        loot.m_Capacity = kind.capacity;
        loot.m_InitialItems = kind.items;
        // A shape other than "well", even an empty one, gives a chest, the same split that
        // FurnishSpawn makes.
        if (kind.shape == "well")
            BuildWell(root);
        else
            BuildChest(root, loot);
        if (kind.refill) root.AddComponent<RefillAtDawn>().m_Container = Handle<LootObject>(&loot);
        // The level's containers are made anew every start: what is in them lives in the store.
        LootContainerSave& save = root.AddComponent<LootContainerSave>();
        // FurnishSpawn places each kind at most once, so its containers have different save names.
        // A second instance of one kind would share the name, and renaming a kind changes it.
        save.m_Name = kind.name;
        save.m_Container = Handle<LootObject>(&loot);
    });
}

}  // namespace

// A "Pine Tree" of shape pine gives "Pine Tree Felled". Registration and ConfigureMineable both
// ask here, so the two names cannot drift apart.
std::string DestroyedFormName(const MineableKind& kind) {
    if (IsTree(kind)) return kind.name + " Felled";
    if (kind.shape == "rock") return kind.name + " Rubble";
    return {};
}

// Shared by the templates and the rocks already in the level, so both behave alike when mined.
void ConfigureMineable(MineableObject& mineable, const MineableKind& kind,
                       const std::vector<LootItem>& loot) {
    mineable.m_RequiredToolPurpose = kind.purpose;
    mineable.m_CurrentHealth = kind.health;
    mineable.m_Resistance = kind.resistance;
    mineable.m_DestroyedObject = DestroyedFormName(kind);
    mineable.m_Loot = loot;
}

// Has to run before anything instantiates these names, the level included.
void RegisterGatheringTemplates(Engine& engine, const LootCatalogue& catalogue) {
    for (const MineableKind& kind : catalogue.mineables) {
        if (IsTree(kind))
            RegisterTree(engine, kind, catalogue);
        else if (kind.shape == "rock")
            RegisterRock(engine, kind, catalogue);
        else
            RegisterBush(engine, kind, catalogue);
    }
    for (const LootContainerKind& kind : catalogue.containers) RegisterContainer(engine, kind);
}

}  // namespace cw
