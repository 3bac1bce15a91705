/*
 * Checks the sound bank from both sides: the shipped file must give audible clips of the promised
 * length, and a broken bank must be refused with the field named. The first group loads the
 * shipped bank into the static AudioClips registry before each test, fetches clips from there by
 * name, and empties it afterwards. The second group parses small JSON banks directly and looks at
 * the returned bank and the report.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "content/audio/SoundBank.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSynth.h"

namespace cw {
namespace {

class SoundBank : public ::testing::Test {
protected:
    void SetUp() override {
        CatalogueReport report;
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a bank
        // that did not load.
        ASSERT_TRUE(LoadSoundBank(ShippedSoundBankPath(), report)) << report.ToText();
        EXPECT_TRUE(report.problems.empty()) << report.ToText();
    }
    // AudioClips is static state that outlives the fixture, so both the recipes and the clips are
    // cleared to keep one test from feeding the next.
    void TearDown() override {
        AudioClips::ClearRecipes();
        AudioClips::Clear();
    }
};

TEST_F(SoundBank, EveryShippedClipHasItsLengthAndStaysInRange) {
    const auto names = AudioClips::Names();
    // Without a lower bound an empty registry would pass, since the loop below would have nothing
    // to check.
    ASSERT_GT(names.size(), 100u);
    for (const std::string& name : names) {
        AudioClipPtr clip = AudioClips::Get(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->FrameCount(), std::lround(AudioClips::RecipeLength(name) * AudioSynth::kSampleRate))
            << name;
        float peak = 0;
        for (float s : clip->Samples()) {
            ASSERT_TRUE(std::isfinite(s)) << name;
            // Asserts, so one bad clip gives a single failure and not one for each of its
            // thousands of samples.
            ASSERT_LE(std::fabs(s), 1.0f) << name;
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_GT(peak, 0.2f) << name << " is (nearly) silent";
    }
}

TEST_F(SoundBank, TheGameFindsTheClipsItNames) {
    struct Case {
        const char* name;
        float seconds;
        bool loops;
    };
    for (const Case& c : {Case{"footstep_grass_1", 0.25f, false}, Case{"footstep_water_4", 0.35f, false},
                          Case{"chop_wood_2", 0.4f, false}, Case{"fire_crackle_loop", 4.0f, true},
                          Case{"gunshot_1", 0.9f, false}, Case{"bow_release", 0.3f, false},
                          Case{"wolf_howl", 1.6f, false}, Case{"ui_click", 0.05f, false},
                          Case{"inventory_open", 0.3f, false}, Case{"craft_complete", 0.5f, false},
                          Case{"penetration_flesh", 0.25f, false}, Case{"hit_metal_3", 0.3f, false}}) {
        AudioClipPtr clip = AudioClips::Get(c.name);
        ASSERT_NE(clip, nullptr) << c.name;
        // A clip is a whole number of frames, so its length may miss the written seconds by a
        // fraction of one sample.
        EXPECT_NEAR(clip->Length(), c.seconds, 1.0f / AudioSynth::kSampleRate) << c.name;
        EXPECT_EQ(AudioClips::RecipeLoops(c.name), c.loops) << c.name;
    }
    EXPECT_FALSE(AudioClips::Has("footstep_grass_5"));
    // A name with {material} is a pattern that stands for one clip per material; the pattern
    // itself must not become a clip.
    EXPECT_FALSE(AudioClips::Has("footstep_{material}_1"));
}

struct BadBank {
    const char* what;
    std::string clips;  // the "clips" array
    std::string field;  // the field the error names
};
// gtest finds this overload by argument type and uses it in place of a byte dump.
void PrintTo(const BadBank& c, std::ostream* os) {
    *os << c.what;
}

class SoundBankBad : public ::testing::TestWithParam<BadBank> {};

TEST_P(SoundBankBad, IsRefusedNamingTheClipAndField) {
    const BadBank& c = GetParam();
    CatalogueReport report;
    // Stone is the one material declared, which is what makes "wood" unknown in the lengthFor
    // case.
    const auto bank = ParseSoundBank(
        R"({"materials": [{"name": "stone", "lowPassHz": 6500}], "clips": )" + c.clips + "}", report);
    EXPECT_TRUE(bank.empty());
    ASSERT_TRUE(report.HasErrors());
    // The quotes on both sides demand the whole path: "name" does not match inside a longer one.
    EXPECT_NE(report.ToText().find("field \"" + c.field + "\""), std::string::npos) << report.ToText();
}

// The last argument builds the test names from what, so each must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Clips, SoundBankBad,
    ::testing::Values(
        BadBank{"UnknownLayerKind", R"([{"name": "a", "length": 1, "layers": [{"kind": "chime"}]}])",
                "layers[0].kind"},
        BadBank{"UnknownWave",
                R"([{"name": "a", "length": 1, "layers": [{"kind": "tone", "length": 1, "fromHz": 1,
                 "toHz": 1, "wave": "sawtooth"}]}])",
                "layers[0].wave"},
        BadBank{"StrikeWithoutMaterial", R"([{"name": "hit", "length": 1, "layers": [{"kind": "strike"}]}])",
                "name"},
        BadBank{
            "LengthForAnUnknownMaterial",
            R"([{"name": "hit_{material}", "length": 1, "lengthFor": {"wood": 2}, "layers": [{"kind": "strike"}]}])",
            "lengthFor.wood"},
        BadBank{"MadeTwice",
                R"([{"name": "a", "length": 1, "layers": []}, {"name": "a", "length": 1, "layers": []}])",
                "name"},
        BadBank{
            "FrequencyAboveNyquist",
            R"([{"name": "a", "length": 1, "layers": [{"kind": "tone", "length": 1, "fromHz": 20000, "toHz": 1}]}])",
            "layers[0].fromHz"},
        BadBank{"NoLength", R"([{"name": "a", "layers": []}])", "length"}),
    [](const ::testing::TestParamInfo<BadBank>& param) { return std::string(param.param.what); });

}  // namespace
}  // namespace cw
