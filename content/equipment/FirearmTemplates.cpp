/*
 * Builds the two short-lived objects a pistol shot leaves behind, each from a root with a mesh
 * child and a TimedDestroy. RegisterFirearmTemplates hands the builder functions to the engine
 * under their template names. The tracer is only drawn, while the shell also has a collider and a
 * rigid body.
 */
#include "content/equipment/FirearmTemplates.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/TimedDestroy.h"

namespace cw {

namespace {

constexpr float kTracerLength = 12;
constexpr float kTracerLife = 0.05f;
constexpr float kShellLife = 4;

// A thin glowing streak ahead of the muzzle, along the shot, for a few frames.
void BuildTracer(SceneObject& root) {
    SceneObject& streak = root.GetScene().CreateObject("Streak", &root.GetTransform());
    // The offset is 12 / 2 + 0.5 = 6.5, so the streak runs from 0.5 to 12.5 ahead of the root and
    // leaves a gap at the muzzle.
    streak.GetTransform().SetLocalPosition({0, 0, kTracerLength / 2 + 0.5f});
    streak.AddComponent<MeshFilter>(Primitives::Box({0.012f, 0.012f, kTracerLength}));
    auto material = MakeMaterial("Bullet Tracer", Color(1, 0.85f, 0.45f, 0.7f), "Unlit");
    // The colour's alpha of 0.7 needs the transparent mode to show as see-through.
    material->SetRenderMode(Material::RenderMode::Transparent);
    streak.AddComponent<MeshRenderer>(material);
    // On the root, not the streak, so that the whole tracer goes and no empty root stays behind.
    root.AddComponent<TimedDestroy>().m_Lifetime = kTracerLife;
}

void BuildShell(SceneObject& root) {
    root.SetLayer(kShellLayer);
    SceneObject& mesh = root.GetScene().CreateObject("Case", &root.GetTransform());
    // The layer is set on the child as well as on the root, so the visible case and its collider
    // are on the same one.
    mesh.SetLayer(kShellLayer);
    mesh.AddComponent<MeshFilter>(Primitives::Box({0.01f, 0.01f, 0.022f}));
    mesh.AddComponent<MeshRenderer>(MakeMaterial("Pistol Shell", Color(0.85f, 0.65f, 0.2f, 1)));
    root.AddComponent<BoxCollider>().SetSize({0.01f, 0.01f, 0.022f});
    // The body sits on the root with the collider; the mesh follows as its child.
    root.AddComponent<Rigidbody>().SetMass(0.01f);
    root.AddComponent<TimedDestroy>().m_Lifetime = kShellLife;
}

}  // namespace

void RegisterFirearmTemplates(Engine& engine) {
    Layers::SetLayerName(kShellLayer, kShellLayerName);
    engine.RegisterTemplate(kBulletTracerTemplate, &BuildTracer);
    engine.RegisterTemplate(kPistolShellTemplate, &BuildShell);
}

}  // namespace cw
