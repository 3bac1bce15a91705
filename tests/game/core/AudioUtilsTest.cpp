/*
 * Tests the audio helper against a recording backend, which keeps play requests for inspection.
 * The cases cover flat playback, creating positioned sources, volume fades that advance with the
 * engine's frames, and the observable value that announces gunshots. The fixture adds the audio
 * system to the engine first and then puts the helper on its own scene object.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "game/core/AudioUtils.h"
#include "game/core/EntityEventHandler.h"
#include "tests/support/EngineFixture.h"

namespace cw {
namespace {

class AudioUtilsTest : public test::EngineFixture {
protected:
    AudioUtilsTest() {
        recording = engine->AddSystem<AudioSystem>().Recording();
        utils = &Make("Game Controller").AddComponent<AudioUtils>();
    }

public:
    // Must be public: each TEST_F body is a class derived from this fixture, and C++ does not let
    // a derived class form &AudioUtilsTest::OnShot from a protected member.
    void OnShot() { ++shots; }

protected:
    RecordingAudioBackend* recording = nullptr;
    AudioUtils* utils = nullptr;
    int shots = 0;
};

TEST_F(AudioUtilsTest, Play2DPlaysFlatFromItsOwnSource) {
    utils->Play2D(AudioClip::Create("click", std::vector<float>(10, 0.1f), 1000), 0.4f);
    // Asserted rather than expected, since the next line indexes the first request.
    ASSERT_EQ(recording->Requests().size(), 1u);
    const PlayRequest& r = recording->Requests()[0];
    EXPECT_FLOAT_EQ(r.params.volume, 0.4f);
    EXPECT_FLOAT_EQ(r.params.spatialBlend, 0);
    ASSERT_TRUE(r.source);
    EXPECT_EQ(r.source->GameObject().Name(), AudioUtils::k2DSourceName);
}

TEST_F(AudioUtilsTest, CreateAudioSourceMakesAChildSource) {
    SceneObject& player = Make("Player");
    // Moves the parent off the origin so local and world positions differ. Were the offset taken
    // as a world position, the local x would come out as -10.2 instead of -0.2.
    player.GetTransform().SetPosition({10, 0, 0});
    AudioSource* left =
        utils->CreateAudioSource("Left Foot Footstep", &player.GetTransform(), {-0.2f, 0, 0}, false, 1, 3);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->GameObject().Name(), "Left Foot Footstep");
    EXPECT_EQ(left->GetTransform().Parent(), &player.GetTransform());
    EXPECT_EQ(left->GetTransform().LocalPosition(), Vector3(-0.2f, 0, 0));
    EXPECT_FLOAT_EQ(left->SpatialBlend(), 1);
    EXPECT_FLOAT_EQ(left->Volume(), 1);
    EXPECT_FLOAT_EQ(left->MinDistance(), 3);
    EXPECT_EQ(player.FindDescendant("Left Foot Footstep"), &left->GameObject());
}

TEST_F(AudioUtilsTest, LerpVolumeOverTimeArrivesAndANewFadeReplacesTheOld) {
    AudioSource* torch = utils->CreateAudioSource("Torch", nullptr, {}, false, 0, 1);
    // The last argument is a speed in volume per second. Ten frames of 0.02 s make 0.2 s, so the
    // volume reaches 0.2 * 2 = 0.4.
    utils->LerpVolumeOverTime(torch, 1, 2);  // would take 0.5 s
    Frames(10, 0.02f);
    EXPECT_NEAR(torch->Volume(), 0.4f, 1e-5f);
    utils->LerpVolumeOverTime(torch, 0, 1);  // holstered again: back down from 0.4 in 0.4 s
    Frames(10, 0.02f);
    EXPECT_NEAR(torch->Volume(), 0.2f, 1e-5f);
    Frames(10, 0.02f);
    EXPECT_EQ(torch->Volume(), 0);
    // Runs on for another 0.4 s; a first fade that was still alive would raise the volume again in
    // that time.
    Frames(20, 0.02f);
    EXPECT_EQ(torch->Volume(), 0);  // the first fade does not come back
    // A null source has to be tolerated; the test passes this step if the call simply returns.
    utils->LerpVolumeOverTime(nullptr, 1, 1);
}

// Setting an equal value does not notify, so a Gunshot must compare by more than position and
// shooter. Two separately built shots count as two changes, while a copy of the current one equals
// it and adds none.
TEST_F(AudioUtilsTest, EveryNewGunshotIsAnnounced) {
    auto& shooter = Make("Player").AddComponent<EntityEventHandler>();
    utils->LastGunshot.AddChangeListener(Callback<void()>::Bind<&AudioUtilsTest::OnShot>(this));
    EXPECT_FALSE(utils->LastGunshot.Get().IsShot());
    utils->LastGunshot.Set(Gunshot({1, 0, 1}, &shooter));
    utils->LastGunshot.Set(Gunshot({1, 0, 1}, &shooter));  // same spot, same shooter: a new shot
    const Gunshot copy = utils->LastGunshot.Get();
    utils->LastGunshot.Set(copy);  // the same shot again: no change
    EXPECT_EQ(shots, 2);
    EXPECT_EQ(utils->LastGunshot.Get().Position, Vector3(1, 0, 1));
    EXPECT_EQ(utils->LastGunshot.Get().EntityThatShot.Get(), &shooter);
}

}  // namespace
}  // namespace cw
