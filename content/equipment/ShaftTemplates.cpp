#include "content/equipment/ShaftTemplates.h"

#include <string>

#include "content/equipment/HeldObjects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/combat/attackinng_damage.h"
#include "game/equipment/ShaftedProjectile.h"
#include "game/player/surfaces/SurfaceData.h"
#include "game/stations/ItemPickup.h"

namespace cw {

namespace {

struct ShaftLook {
    const char* templateName;
    const char* item;
    float length;
    float mass;
    float launchSpeed;
    float maxDamage;
    SoundType penetration;
    // Only a shaft whose item the throw used up lies as a pickup: the spear stays in the
    // hands when thrown, so picking its copy up would make a spear from nothing.
    bool pickup;
};

constexpr ShaftLook kShafts[] = {
    {kArrowProjectileTemplate, "Arrow", 0.7f, 0.05f, 50, 100, SoundType::ArrowPenetration, true},
    {kSpearProjectileTemplate, "Spear", 1.4f, 0.6f, 28, 80, SoundType::SpearPenetration, false},
};

void BuildShaft(SceneObject& root, const ShaftLook& look, const ItemModels& models) {
    Scene& scene = root.GetScene();
    SceneObject& pivot = scene.CreateObject("Pivot", &root.GetTransform());
    SceneObject& model = scene.CreateObject("Model", &pivot.GetTransform());
    // The item models lie along x; the shaft flies along its forward axis.
    SceneObject& mesh = scene.CreateObject("Mesh", &model.GetTransform());
    mesh.GetTransform().SetLocalEulerAngles({0, -90, 0});
    if (const auto found = models.find(std::string(look.item) + " Pickup"); found != models.end())
        MakeItemModelBuilder(found->second)(mesh);

    BoxCollider& collider = root.AddComponent<BoxCollider>();
    collider.SetSize({0.06f, 0.06f, look.length});
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.SetMass(look.mass);
    body.SetFreezeRotation(true);
    if (look.pickup) root.AddComponent<ItemPickup>().m_DefaultItem = look.item;

    ShaftedProjectile& shaft = root.AddComponent<ShaftedProjectile>();
    shaft.m_Pivot = &pivot;
    shaft.m_Model = &model;
    shaft.m_LaunchSpeed = look.launchSpeed;
    shaft.m_MaxDamage = look.maxDamage;
    shaft.m_PenetrationType = look.penetration;
    shaft.m_RandomRotation = {4, 4};
    // The creature-AI package's creatures are on the creature layer: the second probe.
    if (const int creatures = Layers::NameToLayer("Creature"); creatures >= 0)
        shaft.m_Maskenenemy = Layers::Bit(creatures);
    shaft.m_Mask = Layers::kAll & ~Layers::Bit(kFirstPersonLayer);
    shaft.damgearrow = &root.AddComponent<attackinng_damage>();
}

}  // namespace

void RegisterShaftTemplates(Engine& engine, std::shared_ptr<const ItemModels> models) {
    for (const ShaftLook& look : kShafts)
        engine.RegisterTemplate(look.templateName,
                                [&look, models](SceneObject& root) { BuildShaft(root, look, *models); });
}

}  // namespace cw
