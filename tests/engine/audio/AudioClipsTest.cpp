/*
 * Checks how recipes registered by name become audio clips: their length, sample range, loop seam,
 * repeatability and replacement. The recipes and clips sit behind static AudioClips calls, so the
 * fixture registers its own three recipes before each test and clears both stores afterwards. The
 * tests fetch clips by name with Get, and the one comparing two syntheses calls Clear in between,
 * so that the second result cannot be a clip kept from the first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/Random.h"
#include "engine/core/ScopedLogCapture.h"

namespace cw {
namespace {

// Recipes of the test's own: the game's bank is authored data (tests/content/audio).
class AudioClipsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SynthRecipe tone;
        tone.length = 0.3f;
        tone.peak = 0.6f;
        SynthLayer glide;
        glide.length = 0.3f;
        glide.fromHz = 400;
        glide.fromSpread = 50;
        glide.toHz = 300;
        glide.attack = 0.01f;
        glide.decay = 0.1f;
        tone.layers = {glide};
        AudioClips::RegisterRecipe("test_tone_1", tone);
        // Both tone names share one recipe, which lets a later test attribute any difference in
        // their samples to the name alone.
        AudioClips::RegisterRecipe("test_tone_2", tone);

        SynthRecipe loop;
        loop.length = 1.0f;
        loop.loop = true;
        loop.overlap = 0.2f;
        SynthLayer roar;
        roar.kind = SynthLayer::Kind::Noise;
        // The roar lasts 1.2 s: the loop's 1.0 s plus its 0.2 s overlap, so there is sound left to
        // blend across the seam.
        roar.length = 1.2f;
        roar.lowPassHz = 400;
        roar.highPassHz = 30;
        roar.gain = 0.4f;
        SynthLayer crackles;
        crackles.kind = SynthLayer::Kind::Crackles;
        crackles.count = 20;
        crackles.length = 0.01f;
        crackles.lowPassHz = 4000;
        SynthLayer strike;
        strike.kind = SynthLayer::Kind::Strike;
        strike.material = {6500, 1400, 80, 2300, 0.02f};
        strike.jitter = 0.1f;
        loop.layers = {roar, crackles, strike};
        AudioClips::RegisterRecipe("test_loop", loop);
    }
    void TearDown() override {
        // Recipes and clips outlive the fixture object, so leaving either behind would let one
        // test change what the next one finds.
        AudioClips::ClearRecipes();
        AudioClips::Clear();
    }
};

TEST_F(AudioClipsTest, RecipesMakeClipsOfTheirLengthInRange) {
    for (const char* name : {"test_tone_1", "test_loop"}) {
        AudioClipPtr clip = AudioClips::Get(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->Name(), name);
        EXPECT_EQ(clip->SampleRate(), AudioSynth::kSampleRate);
        EXPECT_EQ(clip->FrameCount(), std::lround(AudioClips::RecipeLength(name) * AudioSynth::kSampleRate))
            << name;
        // Tracks the loudest sample so that a clip of zeros, which would satisfy the range checks,
        // still fails.
        float peak = 0;
        for (float s : clip->Samples()) {
            ASSERT_TRUE(std::isfinite(s)) << name;
            ASSERT_LE(std::fabs(s), 1.0f) << name;
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_GT(peak, 0.2f) << name << " is (nearly) silent";
    }
    EXPECT_FALSE(AudioClips::RecipeLoops("test_tone_1"));
    EXPECT_TRUE(AudioClips::RecipeLoops("test_loop"));
    EXPECT_EQ(AudioClips::RecipeLength("no_such_clip"), 0.0f);
}

TEST_F(AudioClipsTest, LoopsJoinWithoutAClick) {
    AudioClipPtr clip = AudioClips::Get("test_loop");
    ASSERT_NE(clip, nullptr);
    const auto& s = clip->Samples();
    float largestStep = 0;
    // The largest jump between neighbouring samples is the yardstick: going from the last sample
    // back to the first may not jump further than the clip already does inside.
    for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(std::fabs(s.front() - s.back()), largestStep);
}

TEST_F(AudioClipsTest, SynthesisIsRepeatableAndLeavesTheGameRandomAlone) {
    Random::InitState(7);
    const auto before = Random::GetState();
    AudioClips::Clear();
    const std::vector<float> first = AudioClips::Get("test_tone_2")->Samples();
    EXPECT_EQ(Random::GetState(), before);
    // Clear drops the clip but keeps its recipe, so the next Get has to synthesise the same
    // samples again.
    AudioClips::Clear();
    EXPECT_EQ(AudioClips::Get("test_tone_2")->Samples(), first);
    EXPECT_NE(AudioClips::Get("test_tone_1")->Samples(), first) << "each name has its own noise";
}

TEST_F(AudioClipsTest, ARecipeRegisteredAgainReplacesTheClipMadeFromTheOldOne) {
    // Fetching first makes sure a 0.3 s clip from the old recipe exists; without it, the 0.5 s
    // check below could pass with a stale clip never being replaced.
    const AudioClipPtr old = AudioClips::Get("test_tone_1");
    SynthRecipe longer;
    longer.length = 0.5f;
    SynthLayer tone;
    tone.length = 0.5f;
    tone.fromHz = tone.toHz = 500;
    longer.layers = {tone};
    AudioClips::RegisterRecipe("test_tone_1", longer);
    EXPECT_EQ(AudioClips::Get("test_tone_1")->FrameCount(), std::lround(0.5f * AudioSynth::kSampleRate));
    AudioClips::ClearRecipes();
    EXPECT_FALSE(AudioClips::Has("test_tone_1"));
    EXPECT_TRUE(AudioClips::Names().empty());
}

TEST_F(AudioClipsTest, UnknownNamesWarnAndRegisteredClipsAreFound) {
    ScopedLogCapture log;
    EXPECT_EQ(AudioClips::Get("no_such_clip"), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("no_such_clip"));
    EXPECT_FALSE(AudioClips::Has("custom_beep"));
    AudioClips::Register(AudioClip::Create("custom_beep", {0.5f, -0.5f}, 8000));
    EXPECT_TRUE(AudioClips::Has("custom_beep"));
    EXPECT_EQ(AudioClips::Get("custom_beep")->FrameCount(), 2);
    const auto names = AudioClips::Names();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_NE(std::find(names.begin(), names.end(), "custom_beep"), names.end());
    // Clips registered directly are dropped as well, and with no recipe behind the name Has turns
    // false.
    AudioClips::Clear();
    EXPECT_FALSE(AudioClips::Has("custom_beep"));
}

}  // namespace
}  // namespace cw
