/*
 * Registers one engine template per impact effect. Six are particle bursts that share Burst and
 * differ only in their BurstStyle row; the bullet hole is a flat quad built by BulletHole. Each
 * builder also adds a TimedDestroy, so whoever creates a clone need not remove it.
 */
#include "content/player/ImpactEffects.h"

#include <string>

#include "content/InstallGame.h"
#include "content/InstallSteps.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/core/TimedDestroy.h"

namespace cw {

namespace {

// The rows in RegisterImpactEffects fill this by position, so reordering fields silently changes
// the effects. Wood chips, for example, are 12 particles living 0.8 s at speed 2.5, size 0.04,
// gravity 1 and cone 40. A negative gravity, as for dust, makes particles drift upwards.
struct BurstStyle {
    std::string_view name;
    Color start, end;
    int burst;
    float life, speed, size, gravity, cone;
    bool additive = false;
};

// One burst of particles thrown out around the normal; gone well within kImpactEffectLife.
void Burst(SceneObject& root, const BurstStyle& style) {
    ParticleSystem& particles = root.AddComponent<ParticleSystem>();
    particles.m_Looping = false;
    particles.m_Duration = 0.05f;
    // With no steady rate and no looping, the burst is the only emission, and the particle limit
    // equals its count so none are cut off.
    particles.m_RateOverTime = 0;
    particles.m_Burst = style.burst;
    particles.m_MaxParticles = style.burst;
    particles.m_StartLifetime = style.life;
    particles.m_StartSpeed = style.speed;
    particles.m_StartSize = style.size;
    particles.m_StartColor = style.start;
    particles.m_EndColor = style.end;
    particles.m_EndSizeFactor = 0.6f;
    particles.m_GravityModifier = style.gravity;
    particles.m_ConeAngle = style.cone;
    particles.m_ShapeRadius = 0.03f;
    auto material = MakeMaterial(std::string(style.name), style.start, "Particles");
    material->SetMainTexture("particle");
    if (style.additive) material->SetFloat("_Additive", 1);
    material->SetRenderMode(Material::RenderMode::Transparent);
    particles.m_Material = material;
    // The margin lets the last particles finish first. Dust lives longest, at 1.0 + 0.1 = 1.1 s,
    // still under kImpactEffectLife; a longer style must stay below it too.
    root.AddComponent<TimedDestroy>().m_Lifetime = style.life + 0.1f;
}

// A dark square flat on the surface, a little above it so it never flickers into it.
void BulletHole(SceneObject& root) {
    SceneObject& quad = root.GetScene().CreateObject("Hole", &root.GetTransform());
    // Local y is the surface normal, so this lifts the quad off the surface.
    quad.GetTransform().SetLocalPosition({0, 0.005f, 0});
    quad.AddComponent<MeshFilter>(Primitives::Plane(0.06f, 1));
    auto material = MakeMaterial(std::string(kBulletHoleDecal), Color(0.05f, 0.04f, 0.03f, 0.85f), "Unlit");
    material->SetRenderMode(Material::RenderMode::Transparent);
    quad.AddComponent<MeshRenderer>(material);
    root.AddComponent<TimedDestroy>().m_Lifetime = kImpactEffectLife;
}

}  // namespace

void RegisterImpactEffects(Engine& engine) {
    const BurstStyle bursts[] = {
        {kWoodChipsFX, Color(0.62f, 0.45f, 0.25f, 1), Color(0.5f, 0.35f, 0.2f, 1), 12, 0.8f, 2.5f, 0.04f, 1,
         40},
        {kStoneChipsFX, Color(0.55f, 0.55f, 0.52f, 1), Color(0.45f, 0.45f, 0.42f, 1), 10, 0.7f, 3, 0.03f,
         1.2f, 35},
        {kDustPuffFX, Color(0.6f, 0.55f, 0.45f, 0.6f), Color(0.6f, 0.55f, 0.45f, 0), 8, 1.0f, 0.6f, 0.15f,
         -0.05f, 60},
        {kBloodFX, Color(0.55f, 0.02f, 0.02f, 1), Color(0.35f, 0, 0, 0.4f), 14, 0.6f, 1.8f, 0.035f, 1, 30},
        {kWaterSplashFX, Color(0.75f, 0.85f, 0.95f, 0.8f), Color(0.75f, 0.85f, 0.95f, 0), 14, 0.6f, 2.2f,
         0.05f, 1, 25},
        {kSparksFX, Color(1, 0.85f, 0.4f, 1), Color(1, 0.4f, 0.1f, 0), 16, 0.35f, 4, 0.02f, 0.6f, 45, true},
    };
    for (const BurstStyle& style : bursts)
        engine.RegisterTemplate(std::string(style.name), [style](SceneObject& root) { Burst(root, style); });
    engine.RegisterTemplate(std::string(kBulletHoleDecal), &BulletHole);
}

void InstallImpactEffects(InstallContext& context) {
    RegisterImpactEffects(context.engine);
}

}  // namespace cw
