/*
 * Turns each catalogue definition into a template, a function that fills an object with what a
 * piece needs. RegisterPieceTemplates makes the shared materials once and stores one builder per
 * piece. When a builder runs, AddPieceCore adds the components common to all pieces, BuildPiece
 * adds parts, door and sockets, and Decorate runs the callbacks registered for the name. Those are
 * read at build time, so DecoratePlaceable may be called before or after registration.
 */
#include "content/building/PieceBuilders.h"

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioClips.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Layers.h"
#include "game/building/BuildingPiece.h"
#include "game/building/Door.h"
#include "game/building/PieceDeath.h"
#include "game/building/Socket.h"
#include "game/core/EntityEventHandler.h"
#include "game/player/sleep/SleepingBag.h"
#include "game/player/vitals/PieceVitals.h"

namespace cw {

namespace {

constexpr const char* kSleepingBagName = "Sleeping Bag";

using Decorations = std::map<std::string, std::vector<std::function<void(SceneObject&)>>>;

struct PieceLooks {
    std::map<std::string, std::shared_ptr<Material>> materials;
    std::shared_ptr<Material> preview;
};

std::shared_ptr<PieceLooks> MakeLooks(const PieceCatalogue& catalogue) {
    auto looks = std::make_shared<PieceLooks>();
    for (const auto& [name, colour] : catalogue.materials)
        looks->materials[name] = MakeMaterial(name, colour);
    looks->preview = MakeMaterial("Building Preview", Color(0, 1, 0, 0.6f));
    looks->preview->SetRenderMode(Material::RenderMode::Transparent);
    return looks;
}

bool Rotated(const Vector3& euler) {
    return euler.x != 0 || euler.y != 0 || euler.z != 0;
}

// What makes an object a piece: its hub, health, death and BuildingPiece.
BuildingPiece& AddPieceCore(SceneObject& root, const PieceDefinition& def, const PieceLooks& looks) {
    root.SetLayer(kBuildingLayer);
    // A template taken over from another subsystem may have brought its hub already, so one is
    // added only when missing.
    if (!root.GetComponent<EntityEventHandler>()) root.AddComponent<EntityEventHandler>();
    // The resistance is 1 - 100 / health: 400 gives 0.75, and from 10000 up the cap of 0.99 holds,
    // so it never reaches 1. Health of 100 or less leaves the component's own default.
    auto& vitals = root.AddComponent<PieceVitals>();
    // Health is kept in 0..100; a sturdier piece absorbs more of each blow instead.
    if (def.health > 100) vitals.m_Resistance = std::min(0.99f, 1 - 100 / def.health);
    root.AddComponent<PieceDeath>();

    auto& piece = root.AddComponent<BuildingPiece>();
    piece.m_PieceName = def.name;
    piece.m_RequiredItems = def.materials;
    piece.m_RotationAxis = {0, 1, 0};
    piece.m_Bounds = def.box;
    piece.m_NeededSpace = def.neededSpace;
    piece.m_SpacesToOccupy = def.occupies;
    piece.m_RequiresSockets = def.requiresSockets;
    piece.m_OutOfGroundHeight = def.outOfGroundHeight;
    piece.m_CheckStability = def.checkStability;
    piece.m_StabilityCheckMask = BuildingPieceMask();
    // Without a box of its own, a piece gets a flat slab centred on its bottom face. For a box
    // centred at y 1.5 and 3 high the bottom is y 0, so the slab spans -0.1 to 0.1. The factor 0.9
    // makes it stop short of the piece's sides.
    const Vector3 bottom = def.box.m_Center - Vector3{0, def.box.m_Size.y * 0.5f, 0};
    piece.m_StabilityBox = def.stabilityBox
                               ? *def.stabilityBox
                               : PieceBox{bottom, {def.box.m_Size.x * 0.9f, 0.2f, def.box.m_Size.z * 0.9f}};
    if (def.terrainProbe) {
        piece.m_EnableTP = true;
        piece.m_TPBox = *def.terrainProbe;
    }
    piece.m_PreviewMat = looks.preview;
    if (AudioClipPtr clip = AudioClips::Has("build_place") ? AudioClips::Get("build_place") : nullptr)
        piece.m_BuildAudio.m_Sounds.push_back(clip);
    return piece;
}

// Runs the callbacks in the order they were added, once the piece's own components exist, so a
// callback may look them up on the root.
void Decorate(SceneObject& root, const PieceDefinition& def, Engine& engine) {
    const Decorations& decorations = engine.GetServices().State<Decorations>();
    if (auto it = decorations.find(def.name); it != decorations.end())
        for (const auto& decorate : it->second) decorate(root);
}

void BuildPiece(SceneObject& root, const PieceDefinition& def, const PieceLooks& looks, Engine& engine) {
    Scene& scene = root.GetScene();
    AddPieceCore(root, def, looks);

    // Makes a part's visible box and its collider. origin is the parent's position within the root
    // and is taken off the centre: a leaf centred at x 0.5 on a hinge at x 0.1 sits at local x
    // 0.4. A collider on the root takes the part's centre unchanged, which fits only unturned
    // parts directly under the root.
    auto addPart = [&](const PiecePart& part, Transform& parent, const Vector3& origin, bool ownCollider,
                       int index) -> BoxCollider& {
        SceneObject& model = scene.CreateObject("Part " + std::to_string(index), &parent);
        model.SetLayer(kBuildingLayer);
        model.GetTransform().SetLocalPosition(part.center - origin);
        model.GetTransform().SetLocalEulerAngles(part.rotation);
        model.AddComponent<MeshFilter>(Primitives::Box(part.size));
        auto it = looks.materials.find(part.material);
        model.AddComponent<MeshRenderer>(it != looks.materials.end() ? it->second : nullptr);
        BoxCollider* box = nullptr;
        if (ownCollider) {
            box = &model.AddComponent<BoxCollider>();
            box->SetSize(part.size);
        } else {
            box = &root.AddComponent<BoxCollider>();
            box->SetCenter(part.center);
            box->SetSize(part.size);
        }
        box->SetNavigationObstacle(true);
        return *box;
    };
    // Colliders sit on the root where they can (the snap search reads the piece from the
    // collider's own object); turned parts carry their own.
    int index = 0;
    for (const PiecePart& part : def.parts)
        addPart(part, root.GetTransform(), {}, Rotated(part.rotation), index++);
    if (def.door) {
        // The leaf turns about its hinge with its collider; the door is used on the leaf,
        // where the view ray finds what it can use.
        SceneObject& hinge = scene.CreateObject("Hinge", &root.GetTransform());
        hinge.SetLayer(kBuildingLayer);
        hinge.GetTransform().SetLocalPosition(def.door->hinge);
        // The leaf gets its own collider even when unturned, because one on the root would stay
        // behind when the hinge turns.
        BoxCollider& leaf = addPart(def.door->leaf, hinge.GetTransform(), def.door->hinge, true, index++);
        leaf.SetNavigationObstacle(false);  // a door lets creatures through when open
        auto& door = leaf.GameObject().AddComponent<Door>();
        door.m_Model = &hinge;
        door.m_Collider = &leaf;
        door.m_OpenRotation = def.door->openRotation;
        door.m_AnimationSpeed = def.door->animationSpeed;
    }
    index = 0;
    for (const PieceSocket& s : def.sockets) {
        SceneObject& o = scene.CreateObject("Socket " + std::to_string(index++), &root.GetTransform());
        o.SetLayer(kBuildingLayer);
        o.GetTransform().SetLocalPosition(s.position);
        // The sphere and the Socket share one radius. The sphere is a trigger, so it marks a place
        // without being solid.
        auto& sphere = o.AddComponent<SphereCollider>();
        sphere.SetTrigger(true);
        sphere.SetRadius(s.radius);
        auto& socket = o.AddComponent<Socket>();
        socket.m_Radius = s.radius;
        for (const PieceSocketOffset& a : s.accepts) {
            Socket::PieceOffset offset;
            offset.m_PieceName = a.piece;
            offset.m_PositionOffset = a.offset;
            offset.m_RotationOffset = a.rotation;
            socket.m_PieceOffsets.push_back(offset);
        }
    }
    if (def.name == kSleepingBagName) root.AddComponent<SleepingBag>();
    // Comes last so that decorations find the parts, door and sockets already in place.
    Decorate(root, def, engine);
}

}  // namespace

uint32_t BuildingPieceMask() {
    return Layers::Bit(kBuildingLayer);
}

uint32_t FreePlacementMask() {
    return Layers::Bit(0) | Layers::Bit(kBuildingLayer);
}

void RegisterPieceTemplates(Engine& engine, const PieceCatalogue& catalogue) {
    Layers::SetLayerName(kBuildingLayer, kBuildingLayerName);
    const std::shared_ptr<PieceLooks> looks = MakeLooks(catalogue);
    for (const PieceDefinition& def : catalogue.pieces) {
        // A placeable whose subsystem made its template already (a station with its looks and
        // behaviour) becomes a piece on top of what it is.
        if (TemplateBuilder existing = def.placeable ? engine.FindTemplate(def.name) : TemplateBuilder()) {
            // existing was fetched before the same name is registered again, so the new template
            // wraps the old builder. It runs first because AddPieceCore must see a hub it may have
            // added. The catalogue's parts, sockets and door are not built on this path.
            engine.RegisterTemplate(def.name, [existing, def, looks, &engine](SceneObject& root) {
                existing(root);
                AddPieceCore(root, def, *looks);
                Decorate(root, def, engine);
            });
            continue;
        }
        // def is copied into the builder, so the templates do not need the catalogue to outlive
        // this call; engine is held by reference and must outlive them.
        engine.RegisterTemplate(
            def.name, [def, looks, &engine](SceneObject& root) { BuildPiece(root, def, *looks, engine); });
    }
}

void DecoratePlaceable(Engine& engine, const std::string& pieceName,
                       std::function<void(SceneObject& root)> decorate) {
    // The list is created on first use and keeps call order. The name is not checked here, so
    // callbacks under a name that matches no piece are never run.
    engine.GetServices().State<Decorations>()[pieceName].push_back(std::move(decorate));
}

}  // namespace cw
