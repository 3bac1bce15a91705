/*
 * Registers one template per station kind, each of which puts together a complete placed piece
 * when it is instantiated. A template first adds the scaled model and derives the collider from
 * its bounds, then marks the root with its kind, and last adds the station itself. The anvil ends
 * there; campfire and furnace also get flames, sound and light as child objects whose handles the
 * smelting station keeps. The kind doubles as template name and stored piece name, which is what
 * lets a saved piece be made again.
 */
#include "content/stations/StationTemplates.h"

#include <functional>
#include <memory>

#include "content/stations/LevelPieces.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/stations/Anvil.h"
#include "game/stations/SmeltingStation.h"
#include "game/world/Firelight.h"

namespace cw {

namespace {

struct StationLook {
    const char* kind;
    const char* model;
    float scale;  // the pickup models are hand-sized; the placed station is larger
};

// Adds the model as a child and returns through `centre` and `size` the box around it in the
// root's space, for the collider.
void AddModel(SceneObject& root, const ItemModel* model, const std::function<void(SceneObject&)>& build,
              const StationLook& look, Vector3& centre, Vector3& size) {
    // The box used without a model also stands on the ground: its centre is at 0.3 and half its
    // height is 0.3.
    centre = {0, 0.3f, 0};
    size = {0.6f, 0.6f, 0.6f};
    if (!model) return;
    SceneObject& body = root.GetScene().CreateObject("Model", &root.GetTransform());
    body.GetTransform().SetLocalScale({look.scale, look.scale, look.scale});
    build(body);
    // The bounds are in the model's own units, so they need the scale applied before they describe
    // the placed piece.
    model->Bounds(centre, size);
    // Stand the model on the ground: its lowest point at the piece's origin.
    const float lift = (size.y / 2 - centre.y) * look.scale;
    body.GetTransform().SetLocalPosition({0, lift, 0});
    centre = centre * look.scale + Vector3{0, lift, 0};
    size = size * look.scale;
}

// Adds the three fire effects at rest: no flames playing, sound at volume 0, light at intensity
// and range 0. The station receives a handle to each, so a freshly placed one looks and sounds
// unlit.
void AddFire(SceneObject& root, SmeltingStation& station, float height) {
    Scene& scene = root.GetScene();
    SceneObject& flames = scene.CreateObject("Fire", &root.GetTransform());
    flames.GetTransform().SetLocalPosition({0, height, 0});
    auto& fire = flames.AddComponent<ParticleSystem>();
    fire.m_PlayOnAwake = false;
    fire.m_StartLifetime = 0.7f;
    fire.m_StartSpeed = 0.8f;
    fire.m_StartSize = 0.18f;
    // Over its 0.7 seconds a particle shrinks from 0.18 to 0.036 while its colour fades to fully
    // transparent, so it does not vanish abruptly.
    fire.m_EndSizeFactor = 0.2f;
    fire.m_StartColor = Color{1, 0.55f, 0.1f, 1};
    fire.m_EndColor = Color{1, 0.2f, 0.05f, 0};
    // Negative, so the flames are drawn upwards instead of falling.
    fire.m_GravityModifier = -0.1f;
    fire.m_RateOverTime = 30;
    fire.m_ConeAngle = 12;
    fire.m_ShapeRadius = 0.15f;
    station.m_Fire = Handle<ParticleSystem>(&fire);

    SceneObject& sound = scene.CreateObject("Fire Sound", &root.GetTransform());
    auto& source = sound.AddComponent<AudioSource>();
    source.SetClip(AudioClips::Get("fire_crackle_loop"));
    source.SetLoop(true);
    source.SetPlayOnAwake(false);
    // Fully spatial, so the crackle is heard from the piece's position.
    source.SetSpatialBlend(1);
    source.SetVolume(0);
    station.m_FireSource = Handle<AudioSource>(&source);

    SceneObject& glow = scene.CreateObject("Fire Light", &root.GetTransform());
    glow.GetTransform().SetLocalPosition({0, height + 0.3f, 0});
    auto& light = glow.AddComponent<Light>();
    light.SetType(Light::Type::Point);
    light.SetColor(Color{1, 0.6f, 0.25f, 1});
    light.SetIntensity(0);
    light.SetRange(0);
    auto& firelight = glow.AddComponent<Firelight>();
    // These values go to the `Firelight`; the light itself stays at zero until it is driven.
    firelight.m_LightIntensity = 1.6f;
    firelight.m_LightRange = 8;
    firelight.m_IntensityNoise = 0.4f;
    station.m_FireLight = Handle<Firelight>(&firelight);
}

}  // namespace

const std::vector<std::string>& StationPieceKinds() {
    // Must list the same names as the templates registered below: `LevelPieces` refuses a kind
    // that is not in this list, even when its template exists.
    static const std::vector<std::string> kinds{"Campfire", "Furnace", "Anvil"};
    return kinds;
}

void RegisterStationTemplates(Engine& engine, const ItemModels& models) {
    for (const StationLook look :
         {StationLook{"Campfire", "Campfire Pickup", 2.2f}, StationLook{"Furnace", "Furnace Pickup", 2.0f},
          StationLook{"Anvil", "Anvil Pickup", 2.2f}}) {
        auto found = models.find(look.model);
        // The template keeps its own shared copy of the model, because the caller's `models` can
        // be gone long before a piece is instantiated.
        std::shared_ptr<const ItemModel> model =
            found == models.end() ? nullptr : std::make_shared<const ItemModel>(found->second);
        // Left empty without a model. `AddModel` returns before it would call the builder, and has
        // to, since calling an empty `std::function` throws.
        std::function<void(SceneObject&)> build = model ? MakeItemModelBuilder(*model) : nullptr;
        // Everything is captured by value because the loop variable ends with its iteration while
        // the template lives on. The character pointers in `look` refer to string literals, which
        // stay valid.
        engine.RegisterTemplate(look.kind, [look, model, build](SceneObject& root) {
            Vector3 centre, size;
            AddModel(root, model.get(), build, look, centre, size);
            auto& collider = root.AddComponent<BoxCollider>();
            collider.SetCenter(centre);
            collider.SetSize(size);
            root.AddComponent<LevelPiece>().m_PieceName = look.kind;
            // Compared as a `string_view`, so the text decides and not the pointer.
            if (std::string_view(look.kind) == "Anvil") {
                root.AddComponent<Anvil>();
                return;
            }
            auto& station = root.AddComponent<SmeltingStation>();
            station.m_Type = std::string_view(look.kind) == "Campfire" ? SmeltingStationType::Campfire
                                                                       : SmeltingStationType::Furnace;
            // The campfire burns at a fixed height of 0.2. The furnace's fire follows its scaled
            // height: the 0.6 box used without a model puts it at 0.21.
            AddFire(root, station, std::string_view(look.kind) == "Campfire" ? 0.2f : size.y * 0.35f);
        });
    }
}

}  // namespace cw
