/*
 * Checks the mixer's arithmetic by mixing short constant clips into a buffer and reading the
 * samples back. The helpers build a clip, wrap it in a request without spatial settings and run
 * Mix, whose output is interleaved stereo: frame i has its left sample at 2 * i and its right one
 * after it. Each Mix call advances the voices, so the order and size of the calls decide which
 * voices are still playing. The last tests cover the mixer inside the SDL back end and the
 * argument checks of clip creation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/ScopedLogCapture.h"

namespace cw {
namespace {

// A constant ("DC") clip: every output sample shows the gain applied to it exactly.
AudioClipPtr Constant(float value, int frames, int rate = 48000, int channels = 1) {
    // The vector holds samples, not frames, hence the multiplication by the channel count.
    return AudioClip::Create("dc", std::vector<float>(static_cast<size_t>(frames * channels), value), rate,
                             channels);
}

PlayRequest Flat(AudioClipPtr clip, float volume = 1, bool loop = false) {
    PlayRequest r;
    r.clip = std::move(clip);
    r.params.volume = volume;
    r.loop = loop;
    return r;
}

std::vector<float> MixFrames(AudioMixer& mixer, int frames) {
    // Prefilled with 99, far outside the output range, so a sample that Mix fails to overwrite, or
    // merely adds to, shows up in the checks.
    std::vector<float> out(static_cast<size_t>(frames) * 2, 99.0f);
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(AudioMixer, MixesTwoVoicesAndDropsTheOneThatEnds) {
    AudioMixer mixer(48000);
    const VoiceId a = mixer.Play(Flat(Constant(0.25f, 100)));
    const VoiceId b = mixer.Play(Flat(Constant(0.5f, 300), 0.5f));
    // Exactly the length of the first clip: its voice must be gone when this call returns, not one
    // call later, while the second has 200 frames left.
    auto out = MixFrames(mixer, 100);
    EXPECT_FLOAT_EQ(out[0], 0.5f);  // 0.25 + 0.5 × 0.5, left
    EXPECT_FLOAT_EQ(out[1], 0.5f);  // right
    EXPECT_FLOAT_EQ(out[198], 0.5f);
    EXPECT_FALSE(mixer.IsPlaying(a));
    EXPECT_TRUE(mixer.IsPlaying(b));
    out = MixFrames(mixer, 300);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[2 * 199], 0.25f);
    EXPECT_FLOAT_EQ(out[2 * 200], 0.0f);  // b had 200 frames left
    EXPECT_EQ(mixer.VoiceCount(), 0);
}

TEST(AudioMixer, OutputIsClampedWhenVoicesAddUpPastFullScale) {
    AudioMixer mixer;
    for (int i = 0; i < 4; ++i) mixer.Play(Flat(Constant(0.9f, 10)));
    // Four voices at 0.9 add up to 3.6, which must come out as 1.
    for (float s : MixFrames(mixer, 10)) EXPECT_FLOAT_EQ(s, 1.0f);
}

TEST(AudioMixer, PitchAndSampleRateSetThePlaybackSpeed) {
    struct Case {
        int clipRate;
        float pitch;
        int framesHeard;
    };
    // Frames heard are 480 * 48000 / clipRate / pitch. For 24000 Hz at pitch 0.5 that is 480 * 2 /
    // 0.5 = 1920.
    for (const Case& c :
         {Case{48000, 1, 480}, Case{48000, 2, 240}, Case{24000, 1, 960}, Case{24000, 0.5f, 1920}}) {
        AudioMixer mixer(48000);
        PlayRequest r = Flat(Constant(0.5f, 480, c.clipRate));
        r.params.pitch = c.pitch;
        mixer.Play(r);
        // 4000 frames exceed the longest case of 1920, so each voice ends inside the buffer and
        // its non-zero frames can be counted.
        auto out = MixFrames(mixer, 4000);
        int heard = 0;
        for (int i = 0; i < 4000; ++i) heard += out[2 * static_cast<size_t>(i)] != 0 ? 1 : 0;
        EXPECT_EQ(heard, c.framesHeard) << c.clipRate << " Hz at pitch " << c.pitch;
    }
}

TEST(AudioMixer, LoopsUntilStopped) {
    AudioMixer mixer;
    const VoiceId v = mixer.Play(Flat(Constant(0.5f, 10), 1, true));
    // A hundred times round the 10-frame clip, so a voice that failed to wrap would be silent long
    // before the last frame.
    auto out = MixFrames(mixer, 1000);
    EXPECT_FLOAT_EQ(out[2 * 999], 0.5f);
    mixer.Stop(v);
    EXPECT_FALSE(mixer.IsPlaying(v));
    EXPECT_FLOAT_EQ(MixFrames(mixer, 4)[0], 0.0f);
}

TEST(AudioMixer, SpatialVoicesFadeWithDistanceAndPanToTheirSide) {
    AudioMixer mixer;
    mixer.SetListener({0, 0, 0}, Quaternion::Euler(0, 90, 0));  // facing +X: +Z is on the left
    PlayRequest r = Flat(Constant(0.8f, 100));
    r.params.spatialBlend = 1;
    r.params.minDistance = 2;
    r.params.position = {0, 0, 4};  // twice the minimum distance, on the left
    mixer.Play(r);
    auto out = MixFrames(mixer, 1);
    EXPECT_FLOAT_EQ(out[0], 0.4f);  // left: 0.8 × 2 / 4
    // A tolerance is used here because turning the listener by 90 degrees leaves rounding errors
    // in the pan.
    EXPECT_NEAR(out[1], 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(AudioMixer::DistanceGain(1, 2, 10), 1);
    EXPECT_FLOAT_EQ(AudioMixer::DistanceGain(8, 2, 10), 0.25f);
    EXPECT_FLOAT_EQ(AudioMixer::DistanceGain(50, 2, 10), 0.2f);  // held from the maximum on
}

TEST(AudioMixer, StereoClipsKeepTheirChannels) {
    std::vector<float> lr;
    for (int i = 0; i < 10; ++i) lr.insert(lr.end(), {0.2f, -0.6f});
    AudioMixer mixer;
    mixer.Play(Flat(AudioClip::Create("lr", lr, 48000, 2)));
    auto out = MixFrames(mixer, 2);
    EXPECT_FLOAT_EQ(out[0], 0.2f);
    EXPECT_FLOAT_EQ(out[1], -0.6f);
}

// The device back end's callback runs this very mixer; with the device paused the test
// can call it directly without racing the device thread.
TEST(SdlAudioBackend, MixerOfTheDeviceMixesTwoSources) {
    auto backend = SdlAudioBackend::Open(true);
    if (!backend) GTEST_SKIP() << "no SDL audio driver";
    // At 48000 frames each, both clips far outlast the 256 frames mixed below, so both voices are
    // still counted at the end.
    backend->Play(Flat(Constant(0.1f, 48000)));
    backend->Play(Flat(Constant(0.3f, 48000)));
    std::vector<float> out(256 * 2);
    backend->Mixer().Mix(out.data(), 256);
    for (float s : out) EXPECT_FLOAT_EQ(s, 0.4f);
    EXPECT_EQ(backend->Mixer().VoiceCount(), 2);
}

TEST(AudioClip, CreateChecksItsArguments) {
    ScopedLogCapture log;
    // A rate of zero and a count of three channels are refused with a null clip.
    EXPECT_EQ(AudioClip::Create("bad", {0.1f}, 0, 1), nullptr);
    EXPECT_EQ(AudioClip::Create("bad", {0.1f}, 100, 3), nullptr);
    // Five samples in two channels give two whole frames. On the way in, 2.0 is clamped to 1, -7
    // to -1, and the NaN becomes 0.
    auto clip = AudioClip::Create("ok", {0.5f, 2.0f, -7.0f, std::nanf(""), 0.1f}, 100, 2);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->FrameCount(), 2);  // the trailing half frame is dropped
    EXPECT_FLOAT_EQ(clip->Sample(0, 1), 1.0f);
    EXPECT_FLOAT_EQ(clip->Sample(1, 0), -1.0f);
    EXPECT_FLOAT_EQ(clip->Sample(1, 1), 0.0f);
    // Reading past the last frame gives silence.
    EXPECT_FLOAT_EQ(clip->Sample(5, 0), 0.0f);
    // Two frames at 100 Hz last 0.02 s.
    EXPECT_FLOAT_EQ(clip->Length(), 0.02f);
}

}  // namespace
}  // namespace cw
