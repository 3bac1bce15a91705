/*
 * Checks playback, emission and motion of particle effects on a chain of three objects: fire,
 * smoke below it and sparks below that. Play and Stop pass down the chain unless called with
 * false. Tests that count particles use that form to keep to one effect. Frames counts are worked
 * out at 60 frames a second.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/EngineFixture.h"

namespace cw {
namespace {

class ParticleSystemTest : public test::EngineFixture {
protected:
    // A fire with a smoke child and a sparks grandchild, none playing yet.
    ParticleSystemTest() {
        SceneObject& fireObj = Make("fire");
        fire = &AddEffect(fireObj);
        SceneObject& smokeObj = Make("smoke", &fireObj.GetTransform());
        smoke = &AddEffect(smokeObj);
        SceneObject& sparksObj = Make("sparks", &smokeObj.GetTransform());
        sparks = &AddEffect(sparksObj);
    }
    static ParticleSystem& AddEffect(SceneObject& o) {
        auto& p = o.AddComponent<ParticleSystem>();
        // Stopped and emptied first, so whatever the component began when it was added is gone
        // before the test sets its own values.
        p.Stop(false, ParticleSystem::StopBehavior::StopEmittingAndClear);
        p.m_PlayOnAwake = false;
        p.m_StartLifetime = 1;
        return p;
    }

    ParticleSystem* fire = nullptr;
    ParticleSystem* smoke = nullptr;
    ParticleSystem* sparks = nullptr;
};

TEST_F(ParticleSystemTest, PlayAndStopReachTheChildren) {
    fire->Play();
    EXPECT_TRUE(fire->IsPlaying());
    EXPECT_TRUE(smoke->IsPlaying());
    // The sparks are two levels down, so the call has to pass through the smoke.
    EXPECT_TRUE(sparks->IsPlaying());
    fire->Stop();
    EXPECT_FALSE(fire->IsPlaying());
    EXPECT_FALSE(smoke->IsPlaying());
    EXPECT_FALSE(sparks->IsPlaying());
}

TEST_F(ParticleSystemTest, WithoutChildrenOnlyTheEffectItselfChanges) {
    smoke->Play(false);
    // Starting a child alone reaches neither its parent nor its own child.
    EXPECT_FALSE(fire->IsPlaying());
    EXPECT_TRUE(smoke->IsPlaying());
    EXPECT_FALSE(sparks->IsPlaying());
    fire->Play();
    smoke->Stop(false);
    EXPECT_TRUE(fire->IsPlaying());
    EXPECT_FALSE(smoke->IsPlaying());
    // The sparks were started through the fire and keep going although their direct parent
    // stopped.
    EXPECT_TRUE(sparks->IsPlaying());
}

TEST_F(ParticleSystemTest, ChildrenOfAnInactiveObjectStillFollow) {
    sparks->GameObject().SetActive(false);
    fire->Play();
    // Being inactive does not take a child out of the chain.
    EXPECT_TRUE(sparks->IsPlaying());
}

TEST_F(ParticleSystemTest, EmitsAtItsRateAndStoppedParticlesLiveOut) {
    fire->m_RateOverTime = 30;
    fire->m_StartLifetime = 0.5f;
    fire->Play(false);
    Frames(30);  // half a second
    // At 30 per second with a life of 0.5 s about 15 particles exist at once; one either way
    // allows for frame rounding.
    EXPECT_NEAR(static_cast<double>(fire->ParticleCount()), 15.0, 1.0);
    fire->Stop(false);
    const size_t left = fire->ParticleCount();
    EXPECT_GT(left, 0u);
    EXPECT_TRUE(fire->IsAlive(false));
    // One frame more than the half second that the youngest particle can still live.
    Frames(31);
    EXPECT_EQ(fire->ParticleCount(), 0u);
    EXPECT_FALSE(fire->IsAlive(false));
}

TEST_F(ParticleSystemTest, OneShotStopsPlayingAfterItsLastParticle) {
    fire->m_Looping = false;
    fire->m_Duration = 0.25f;
    fire->m_StartLifetime = 0.5f;
    fire->m_RateOverTime = 40;
    fire->Play(false);
    Frames(20);  // 0.33 s: emission over, particles alive
    EXPECT_FALSE(fire->IsEmitting());
    // Playing lasts until the last particle dies, so it can be true when emitting is already
    // false.
    EXPECT_TRUE(fire->IsPlaying());
    EXPECT_LE(fire->ParticleCount(), 11u);  // 0.25 s x 40 (+1 for rounding)
    // 40 frames are about 0.67 s, longer than the 0.5 s lifetime of the last particle.
    Frames(40);
    EXPECT_FALSE(fire->IsPlaying());
    EXPECT_EQ(fire->ParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, StopAndClearEmptiesAndBurstsRespectTheCap) {
    fire->m_Burst = 50;
    fire->m_MaxParticles = 20;
    fire->Play(false);
    // No frame has run yet: the burst goes out within Play, and the cap cuts its 50 down to 20.
    EXPECT_EQ(fire->ParticleCount(), 20u);
    fire->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(fire->ParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, ParticlesFallWithGravityInWorldSpace) {
    // Without speed or spawn radius the particle starts exactly at the emitter, so gravity alone
    // can move it.
    fire->m_StartSpeed = 0;
    fire->m_GravityModifier = 1;
    fire->m_ShapeRadius = 0;
    fire->GetTransform().SetPosition({5, 10, 0});
    fire->Emit(1);
    fire->GetTransform().SetPosition({100, 10, 0});  // the emitter moves away
    fire->Simulate(0.5f);
    ASSERT_EQ(fire->ParticleCount(), 1u);
    const Vector3 p = fire->Particles()[0].position;
    // Still at the old x: a particle does not follow its emitter once it has been born.
    EXPECT_NEAR(p.x, 5, 1e-4f);
    EXPECT_LT(p.y, 10 - 1.0f);  // fell about 9.81 * 0.5 * 0.5 metres
}

TEST_F(ParticleSystemTest, EffectsLeaveTheGameRandomSequenceAlone) {
    Random::InitState(7);
    const float expected = Random::Value();
    // Seeded again, so the next value must equal the one just drawn unless the effects took
    // numbers from the shared generator in between.
    Random::InitState(7);
    // The burst makes certain that particles are born, and with them a need for random values.
    fire->m_Burst = 30;
    fire->Play();
    Frames(5);
    EXPECT_EQ(Random::Value(), expected);
}

}  // namespace
}  // namespace cw
