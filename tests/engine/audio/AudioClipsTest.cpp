#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/Random.h"
#include "engine/core/ScopedLogCapture.h"

namespace cw {
namespace {

TEST(AudioClips, EveryBuiltInClipHasItsLengthAndStaysInRange) {
    const auto names = AudioClips::Names();
    ASSERT_GT(names.size(), 100u);
    for (const std::string& name : names) {
        AudioClipPtr clip = AudioClips::Get(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->Name(), name);
        EXPECT_EQ(clip->SampleRate(), AudioSynth::kSampleRate);
        EXPECT_EQ(clip->FrameCount(), std::lround(AudioClips::BuiltInLength(name) * AudioSynth::kSampleRate)) << name;
        float peak = 0;
        for (float s : clip->Samples()) {
            ASSERT_TRUE(std::isfinite(s)) << name;
            ASSERT_LE(std::fabs(s), 1.0f) << name;
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_GT(peak, 0.2f) << name << " is (nearly) silent";
    }
}

TEST(AudioClips, TheGameFindsTheClipsItNames) {
    struct Case { const char* name; float seconds; bool loops; };
    for (const Case& c : {Case{"footstep_grass_1", 0.25f, false}, Case{"footstep_water_4", 0.35f, false},
                          Case{"chop_wood_2", 0.4f, false}, Case{"fire_crackle_loop", 4.0f, true},
                          Case{"gunshot_1", 0.9f, false}, Case{"bow_release", 0.3f, false},
                          Case{"wolf_howl", 1.6f, false}, Case{"ui_click", 0.05f, false},
                          Case{"inventory_open", 0.3f, false}, Case{"inventory_close", 0.3f, false}}) {
        AudioClipPtr clip = AudioClips::Get(c.name);
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_NEAR(clip->Length(), c.seconds, 1.0f / AudioSynth::kSampleRate) << c.name;
        EXPECT_EQ(AudioClips::BuiltInLoops(c.name), c.loops) << c.name;
    }
}

TEST(AudioClips, LoopsJoinWithoutAClick) {
    AudioClipPtr clip = AudioClips::Get("fire_crackle_loop");
    ASSERT_NE(clip, nullptr);
    const auto& s = clip->Samples();
    float largestStep = 0;
    for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(std::fabs(s.front() - s.back()), largestStep);
}

TEST(AudioClips, SynthesisIsRepeatableAndLeavesTheGameRandomAlone) {
    Random::InitState(7);
    const auto before = Random::GetState();
    AudioClips::Clear();
    const std::vector<float> first = AudioClips::Get("hit_stone_2")->Samples();
    EXPECT_EQ(Random::GetState(), before);
    AudioClips::Clear();
    EXPECT_EQ(AudioClips::Get("hit_stone_2")->Samples(), first);
    EXPECT_NE(AudioClips::Get("hit_stone_1")->Samples(), first);
}

TEST(AudioClips, UnknownNamesWarnAndRegisteredClipsAreFound) {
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
    AudioClips::Clear();
    EXPECT_FALSE(AudioClips::Has("custom_beep"));
}

}  // namespace
}  // namespace cw
