#include "content/ai/PackageCreatures.h"

#include "content/ai/CreatureTemplates.h"
#include "engine/creatureai/CreatureAgent.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace cw {

SceneObject& BuildPackageBear(Scene& scene, const Vector3& at, Transform* parent) {
    static const auto fur = MakeMaterial("Bear Fur", Color{0.32f, 0.22f, 0.14f});
    SceneObject& bear = scene.CreateObject("Bear", parent);
    bear.SetLayer(CreatureLayer());
    bear.GetTransform().SetPosition(at);
    CapsuleCollider& capsule = bear.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.6f);
    capsule.SetHeight(1.6f);
    capsule.SetCenter({0, 0.8f, 0});
    NavMeshAgent& agent = bear.AddComponent<NavMeshAgent>();
    agent.SetRadius(0.6f);
    agent.SetHeight(1.6f);
    agent.SetSpeed(5);
    agent.SetAcceleration(12);
    CreatureAgent& creature = bear.AddComponent<CreatureAgent>();
    creature.m_Health = 150;
    creature.m_Aggressive = false;
    creature.m_FleeDistance = 25;
    creature.m_CorpseTime = 60;

    SceneObject& body = scene.CreateObject("Body", &bear.GetTransform());
    body.GetTransform().SetLocalPosition({0, 0.8f, 0});
    body.GetTransform().SetLocalEulerAngles({90, 0, 0});
    body.AddComponent<MeshFilter>(Primitives::Capsule(0.55f, 1.8f, 10));
    body.AddComponent<MeshRenderer>(fur);
    SceneObject& head = scene.CreateObject("Head", &bear.GetTransform());
    head.GetTransform().SetLocalPosition({0, 1.1f, 1.0f});
    head.AddComponent<MeshFilter>(Primitives::Sphere(0.6f, 12));
    head.AddComponent<MeshRenderer>(fur);
    return bear;
}

}  // namespace cw
