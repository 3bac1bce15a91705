/*
 * Checks how audio sources turn their settings into play requests and keep running voices up to
 * date, without needing a sound device. The fixture adds an audio system whose recording back end
 * stores the requests, voice parameters and listener pose that the tests inspect. Tests set up the
 * source, play a clip, step the engine, then compare what was recorded. Stepping matters:
 * position, volume and pitch changes reach a playing voice with a frame, and sounds and fades run
 * on engine time. The later tests cover volume fades run as routines and the fallback when no
 * device can be opened.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "engine/audio/AudioFade.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScopedEnvironment.h"

namespace cw {
namespace {

// The low default rate keeps the clips small: 0.5 s is 500 samples, while the length in seconds,
// which the timing tests rely on, stays exact.
AudioClipPtr Tone(const char* name, float seconds, int rate = 1000) {
    return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * rate), 0.5f), rate);
}

// An engine with a recording audio system and one source.
class AudioSourceTest : public test::EngineFixture {
protected:
    AudioSourceTest() {
        // The system has to be added first, since the recording back end is obtained from it.
        audio = &engine->AddSystem<AudioSystem>();
        recording = audio->Recording();
        obj = &Make("speaker");
        source = &obj->AddComponent<AudioSource>();
    }
    // Borrowed pointers: a test that destroys obj must not use obj or source afterwards, and one
    // that removes the audio system must not use audio or recording.
    AudioSystem* audio = nullptr;
    RecordingAudioBackend* recording = nullptr;
    SceneObject* obj = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, OneShotRecordsScaledVolumePitchPositionAndSource) {
    obj->GetTransform().SetPosition({3, 1, -2});
    source->SetVolume(0.8f);
    source->SetPitch(1.3f);
    source->SetSpatialBlend(1);
    // Moves the clock on before playing, so the time check below compares against a moment after
    // the start.
    Frames(3);
    source->PlayOneShot(Tone("a", 0.5f), 0.5f);
    ASSERT_EQ(recording->Requests().size(), 1u);
    const PlayRequest& r = recording->Requests()[0];
    EXPECT_EQ(r.clip->Name(), "a");
    EXPECT_EQ(r.source.Get(), source);
    // The source's volume times the one-shot's own scale: 0.8 * 0.5.
    EXPECT_FLOAT_EQ(r.params.volume, 0.4f);
    EXPECT_FLOAT_EQ(r.params.pitch, 1.3f);
    EXPECT_EQ(r.params.position, Vector3(3, 1, -2));
    EXPECT_FLOAT_EQ(r.params.spatialBlend, 1);
    EXPECT_DOUBLE_EQ(r.time, Time::NowPrecise());
    EXPECT_FALSE(r.loop);
}

TEST_F(AudioSourceTest, RecordingKeepsABoundedTailOfRequests) {
    const auto clip = Tone("step", 0.01f);
    const size_t plays = RecordingAudioBackend::kMaxRequests + 10;
    // The last request alone gets volume 0.25, which marks it: finding it at the back proves that
    // the oldest requests are discarded and the newest kept.
    for (size_t i = 0; i < plays; ++i) source->PlayOneShot(clip, i + 1 == plays ? 0.25f : 1.0f);
    EXPECT_LE(recording->Requests().size(), RecordingAudioBackend::kMaxRequests);
    // The lower bound allows the back end to drop old requests in bulk, but no more than half of
    // the maximum at once.
    EXPECT_GE(recording->Requests().size(), RecordingAudioBackend::kMaxRequests / 2);
    EXPECT_FLOAT_EQ(recording->Requests().back().params.volume, 0.25f);
}

TEST_F(AudioSourceTest, ConfiguredValuesAreClampedToTheirRanges) {
    // Each value lies outside its range: volume 1.7 becomes 1, pitch -1 becomes 0 and spatial
    // blend 4 becomes 1.
    source->SetVolume(1.7f);
    source->SetPitch(-1);
    source->SetSpatialBlend(4);
    source->PlayOneShot(Tone("a", 0.5f), 3);  // a scale above 1 cannot push past full volume
    EXPECT_FLOAT_EQ(source->Volume(), 1);
    EXPECT_FLOAT_EQ(source->Pitch(), 0);
    EXPECT_FLOAT_EQ(source->SpatialBlend(), 1);
    ASSERT_EQ(recording->Requests().size(), 1u);
    EXPECT_FLOAT_EQ(recording->Requests()[0].params.volume, 1);
}

TEST_F(AudioSourceTest, OneShotPlaysForItsLengthAtItsPitch) {
    source->SetPitch(2);
    source->PlayOneShot(Tone("half", 0.5f));
    EXPECT_TRUE(source->IsPlaying());
    engine->StepSeconds(0.2f, 0.05f);
    EXPECT_TRUE(source->IsPlaying());
    engine->StepSeconds(0.1f, 0.05f);  // 0.5 s at twice the speed ends after 0.25 s
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, LoopPlaysUntilStoppedAndPlayRestartsTheClip) {
    source->SetClip(Tone("loop", 0.1f));
    source->SetLoop(true);
    source->Play();
    source->Play();  // restarts: still one voice for the clip
    // Ten times the clip's length, so a voice that did not loop would have ended.
    engine->StepSeconds(1, 0.05f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(recording->PlayingCount(), 1);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(recording->PlayingCount(), 0);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingASourceStopsItsSounds) {
    source->SetClip(Tone("loop", 0.1f));
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(Tone("long", 5));
    // Disabling must stop the looping clip and the one-shot alike, although they are separate
    // voices.
    source->SetEnabled(false);
    EXPECT_EQ(recording->PlayingCount(), 0);
    source->SetEnabled(true);
    source->Play();
    source->PlayOneShot(Tone("long", 5));  // disabled sources play nothing; enabled again they do
    EXPECT_EQ(recording->PlayingCount(), 2);
    engine->Destroy(obj);
    Frames(1);
    EXPECT_EQ(recording->PlayingCount(), 0);
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrWhileInactive) {
    // No clip has been set on the source, so Play has nothing to start.
    source->Play();
    source->PlayOneShot(nullptr);
    // Uses a valid clip, so that the inactive object is the sole reason for the request not to
    // arrive.
    obj->SetActive(false);
    source->PlayOneShot(Tone("a", 1));
    EXPECT_TRUE(recording->Requests().empty());
    EXPECT_TRUE(log.ContainsSubstring("PlayOneShot was called without a clip"));
}

TEST_F(AudioSourceTest, PlayingVoicesFollowTheSourceEveryFrame) {
    source->PlayOneShot(Tone("long", 5), 0.5f);
    // Relies on the recording back end numbering its voices from 1; 0 is the id returned when
    // nothing plays.
    const VoiceId voice = 1;
    obj->GetTransform().SetPosition({10, 0, 0});
    source->SetVolume(0.5f);
    source->SetPitch(0.5f);
    Frames(1);
    const VoiceParams* p = recording->Params(voice);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->position, Vector3(10, 0, 0));
    // The one-shot's scale of 0.5 is remembered and multiplied by the source's new volume of 0.5,
    // rather than being overwritten by it.
    EXPECT_FLOAT_EQ(p->volume, 0.25f);
    EXPECT_FLOAT_EQ(p->pitch, 0.5f);
}

TEST_F(AudioSourceTest, ListenerPoseReachesTheBackEnd) {
    SceneObject& ear = Make("ear");
    ear.GetTransform().SetPosition({1, 2, 3});
    ear.AddComponent<AudioListener>();
    // The listener's pose is handed to the back end during a frame, so one has to run before it
    // can be read.
    Frames(1);
    EXPECT_EQ(recording->ListenerPosition(), Vector3(1, 2, 3));
}

TEST_F(AudioSourceTest, ClipAtPointPlaysSpatiallyFromATemporaryObject) {
    AudioSource* played = AudioSource::PlayClipAtPoint(Tone("boom", 0.5f), {4, 0, 4}, 0.7f);
    ASSERT_NE(played, nullptr);
    // A handle instead of the raw pointer, because the object is destroyed during this test and
    // the handle then tests false.
    Handle<SceneObject> temp(&played->GameObject());
    EXPECT_EQ(temp->Name(), AudioSource::kOneShotObjectName);
    ASSERT_EQ(recording->Requests().size(), 1u);
    const PlayRequest& r = recording->Requests()[0];
    EXPECT_EQ(r.params.position, Vector3(4, 0, 4));
    EXPECT_FLOAT_EQ(r.params.spatialBlend, 1);
    EXPECT_FLOAT_EQ(r.params.volume, 0.7f);
    // The clip lasts 0.5 s: after 0.4 s the object must still exist, and after 0.6 s in total it
    // must be gone.
    engine->StepSeconds(0.4f, 0.05f);
    EXPECT_TRUE(temp);
    engine->StepSeconds(0.2f, 0.05f);
    EXPECT_FALSE(temp);
    EXPECT_EQ(AudioSource::PlayClipAtPoint(nullptr, {}, 1), nullptr);
}

TEST_F(AudioSourceTest, FlatPlayBelongsToNoSource) {
    const VoiceId v = audio->PlayFlat(Tone("ui", 0.1f), 0.3f);
    ASSERT_NE(v, 0u);
    ASSERT_EQ(recording->Requests().size(), 1u);
    EXPECT_TRUE(recording->Requests()[0].source.IsEmpty());
    EXPECT_FLOAT_EQ(recording->Requests()[0].params.volume, 0.3f);
    EXPECT_FLOAT_EQ(recording->Requests()[0].params.spatialBlend, 0);
    EXPECT_EQ(audio->PlayFlat(nullptr), 0u);
}

TEST_F(AudioSourceTest, WithoutAnAudioSystemSourcesStaySilent) {
    // Sources must cope with the system disappearing after they were created: playing and stopping
    // then have no effect.
    engine->RemoveSystem(audio);
    source->PlayOneShot(Tone("a", 1));
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    source->Stop();
}

// --- fades ---

struct FadeCase {
    const char* name;
    bool byRate;
    float from, to, param;  // duration, or rate per second
    // In seconds. For a fade by rate it must equal |to - from| / param: from 1 to 0 at 2 per
    // second takes 0.5. Otherwise it equals the duration.
    float endTime;
};
// Names the case in test listings (instead of a dump of its bytes).
void PrintTo(const FadeCase& c, std::ostream* os) {
    *os << c.name;
}

class VolumeFade : public AudioSourceTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(VolumeFade, ReachesItsTargetAtItsTimeAndNotBefore) {
    const FadeCase& c = GetParam();
    constexpr float kDt = 0.02f;
    source->SetVolume(c.from);
    Handle<AudioSource> h(source);
    source->StartRoutine(c.byRate ? FadeVolumeAtRate(h, c.to, c.param) : FadeVolume(h, c.to, c.param),
                         "fade");
    // Rounded, since the float quotient may fall just below a whole number and a plain cast would
    // then lose a frame. 0.5 / 0.02 gives 25 frames.
    const int frames = static_cast<int>(std::lround(c.endTime / kDt));
    Frames(frames - 1, kDt);
    EXPECT_NE(source->Volume(), c.to) << "arrived early";
    // One frame before the end, about one step must remain. Over one second from 1 to 0 a step is
    // 0.02, and at least 90% of it, 0.018, has to be left, so a fade running ahead of its line
    // fails.
    EXPECT_GT(std::fabs(source->Volume() - c.to), 0.9f * std::fabs(c.to - c.from) * kDt / c.endTime);
    Frames(1, kDt);
    // Compared exactly: the fade has to land on the target itself, without the rounding error of
    // summed steps.
    EXPECT_EQ(source->Volume(), c.to);
    // The routine is given one more frame to finish after reaching its target.
    Frames(1, kDt);
    EXPECT_FALSE(source->IsRoutineRunning("fade"));
}

INSTANTIATE_TEST_SUITE_P(Fades, VolumeFade,
                         ::testing::Values(FadeCase{"DownOverOneSecond", false, 1, 0, 1, 1},
                                           FadeCase{"UpOverHalfASecond", false, 0.2f, 0.8f, 0.5f, 0.5f},
                                           FadeCase{"DownAtTwoPerSecond", true, 1, 0, 2, 0.5f},
                                           FadeCase{"UpAtOnePerSecond", true, 0.25f, 0.75f, 1, 0.5f}),
                         [](const ::testing::TestParamInfo<FadeCase>& c) {
                             // GoogleTest builds the test's name from this, so each case name must
                             // be unique and consist of letters, digits or underscores.
                             return std::string(c.param.name);
                         });

TEST_F(AudioSourceTest, FadeIsHalfwayAtHalfItsDuration) {
    // No volume is set beforehand: the expected 0.5 relies on a new source starting at volume 1.
    source->StartRoutine(FadeVolume(Handle<AudioSource>(source), 0, 1));
    Frames(25, 0.02f);
    EXPECT_NEAR(source->Volume(), 0.5f, 1e-5f);
}

TEST_F(AudioSourceTest, FadeOfADestroyedSourceEndsQuietly) {
    // The fade runs on a second object, so destroying the faded source does not take the routine
    // with it. The routine itself has to notice that its handle is empty and end.
    SceneObject& runner = Make("runner");
    auto& owner = runner.AddComponent<AudioSource>();
    owner.StartRoutine(FadeVolume(Handle<AudioSource>(source), 0, 1), "fade");
    Frames(5, 0.02f);
    engine->Destroy(obj);
    Frames(5, 0.02f);
    EXPECT_FALSE(owner.IsRoutineRunning("fade"));
}

TEST_F(AudioSourceTest, DeviceBackEndFallsBackToRecordingWithOneLogLine) {
    // Declared outside the block so that the system can be examined after the environment has been
    // restored.
    AudioSystem* installed = nullptr;
    {
        test::ScopedEnvironment environment;
        // Naming a driver that does not exist makes opening the device fail on machines with sound
        // as well. The setting is needed just while Install runs.
        environment.Set("SDL_AUDIODRIVER", "no-such-driver");
        installed = &AudioSystem::Install(*engine, AudioSystem::BackendKind::Device);
    }
    AudioSystem& fallback = *installed;
    EXPECT_NE(fallback.Recording(), nullptr);
    // Exactly one entry in the whole log, so the failed attempt may add no warning or error beside
    // the message checked next.
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, AudioSystem::kNoDeviceMessage));
}

}  // namespace
}  // namespace cw
