/*
 * Checks the impact effects against a running engine, first each template alone and then through
 * the shipped surface table. Effects are cloned into the scene, frames are stepped, and the clones
 * must show something and then disappear within the shared life time. The surface test loads the
 * sound bank before the catalogue, because the catalogue's clip names are checked against the
 * loaded clips.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/audio/SoundBank.h"
#include "content/player/ImpactEffects.h"
#include "content/player/SurfaceCatalogue.h"
#include "engine/audio/AudioClips.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/player/surfaces/SurfaceDatabase.h"
#include "tests/support/EngineFixture.h"

namespace cw::test {
namespace {

class ImpactEffects : public EngineFixture {
protected:
    ImpactEffects() { RegisterImpactEffects(*engine); }
    // The cast drops the fraction and the extra frame makes up for it, so at 60 frames a second
    // the wait is never short: 1.51 s gives 90.6, cut to 90, plus 1 is 91 frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 60) + 1); }
};

TEST_F(ImpactEffects, EveryEffectClonesShowsItselfAndIsGoneAfterItsLife) {
    for (std::string_view name : kImpactEffects) {
        ASSERT_TRUE(engine->HasTemplate(name)) << name;
        SceneObject* clone = engine->Instantiate(name, {1, 2, 3}, Quaternion::Identity());
        ASSERT_NE(clone, nullptr) << name;
        // The clone is destroyed while this test runs, so its end is asked of the handle; the raw
        // pointer must not be used after the long wait below.
        const Handle<SceneObject> handle(clone);
        Frames(2);
        ASSERT_TRUE(handle.Get()) << name << " vanished at once";
        size_t particles = 0, quads = 0;
        for (const ParticleSystem* p : clone->GetComponentsInChildren<ParticleSystem>())
            particles += p->ParticleCount();
        quads = clone->GetComponentsInChildren<MeshRenderer>().size();
        // An effect may consist of particles alone or of meshes alone, so the two counts are
        // added. Both are taken while the clone still lives.
        EXPECT_GT(particles + quads, 0u) << name << " shows nothing";
        Seconds(kImpactEffectLife);
        EXPECT_FALSE(handle.Get()) << name << " outlived " << kImpactEffectLife << " s";
    }
}

TEST_F(ImpactEffects, EveryShippedSurfaceNamesEffectsThatExist) {
    CatalogueReport sounds, report;
    ASSERT_TRUE(LoadSoundBank(ShippedSoundBankPath(), sounds)) << sounds.ToText();
    SurfaceNameChecks checks;
    checks.clipExists = [](std::string_view name) { return AudioClips::Has(name); };
    checks.templateExists = [this](std::string_view name) { return engine->HasTemplate(name); };
    const auto table = LoadSurfaceCatalogue(ShippedSurfaceCataloguePath(), report, checks);
    ASSERT_NE(table, nullptr) << report.ToText();
    EXPECT_FALSE(report.HasErrors()) << report.ToText();
    for (const auto& surface : table->m_Surfaces) {
        EXPECT_FALSE(surface->m_HitFX.empty()) << surface->m_Name;
        EXPECT_FALSE(surface->m_ChopFX.empty()) << surface->m_Name;
        EXPECT_FALSE(surface->m_BulletImpactFX.empty()) << surface->m_Name;
        // Each creator clones one of its effects into the scene, and the clone goes away.
        const size_t before = scene->Roots().size();
        surface->CreateHitFX({0, 0, 0}, Quaternion::Identity(), nullptr);
        surface->CreateChopFX({0, 0, 0}, Quaternion::Identity(), nullptr);
        surface->CreateBulletImpactFX({0, 0, 0}, Quaternion::Identity(), nullptr);
        surface->CreateBulletDecal({0, 0, 0}, Quaternion::Identity(), nullptr);
        Frames();
        // Hit, chop and bullet impact add one root each, and a decal is added only where the
        // surface lists any: from 5 roots the count goes to 8, or to 9 with a decal.
        EXPECT_EQ(scene->Roots().size(), before + 3 + (surface->m_BulletDecals.empty() ? 0 : 1))
            << surface->m_Name;
        Seconds(kImpactEffectLife);
        EXPECT_EQ(scene->Roots().size(), before) << surface->m_Name;
    }
    // Chips where an axe or pickaxe bites, blood from flesh.
    EXPECT_EQ(table->GetSurfaceData("wood")->m_ChopFX.front(), kWoodChipsFX);
    EXPECT_EQ(table->GetSurfaceData("rock")->m_ChopFX.front(), kStoneChipsFX);
    EXPECT_EQ(table->GetSurfaceData("flesh")->m_HitFX.front(), kBloodFX);
}

}  // namespace
}  // namespace cw::test
