/*
 * Plays clips through a SoundPlayer into a recording audio backend, then checks which clips were
 * requested and with what volume, pitch, position and blend. The fixture supplies one player, one
 * source and the recorder; a test fills the player's bank, plays, and reads the requests back in
 * order. The player's last-played index carries state from one play to the next, so expected
 * sequences depend on it and some tests set it by hand.
 */
#include <map>
#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "game/core/SoundPlayer.h"
#include "tests/support/EngineFixture.h"

namespace cw {
namespace {

AudioClipPtr Clip(const std::string& name) {
    return AudioClip::Create(name, std::vector<float>(100, 0.1f), 1000);
}

class SoundPlayerTest : public test::EngineFixture {
protected:
    SoundPlayerTest() {
        recording = engine->AddSystem<AudioSystem>().Recording();
        source = &Make("speaker").AddComponent<AudioSource>();
    }
    // Replaces the clips but leaves m_LastSoundPlayed alone, so an index from an earlier bank
    // carries over into the new one.
    void Bank(int clips) {
        player.m_Sounds.clear();
        for (int i = 0; i < clips; ++i) player.m_Sounds.push_back(Clip("clip" + std::to_string(i)));
    }
    // The names of the clips played so far, in order.
    std::vector<std::string> Played() const {
        std::vector<std::string> names;
        for (const PlayRequest& r : recording->Requests()) names.push_back(r.clip->Name());
        return names;
    }

    SoundPlayer player;
    RecordingAudioBackend* recording = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(SoundPlayerTest, RandomlyButExcludeLastNeverRepeatsTheLastClip) {
    for (int clips : {2, 3, 5}) {
        Bank(clips);
        // Without this, requests from the previous bank size would still be counted and the 300
        // check would fail on the second pass.
        recording->ClearRequests();
        for (int i = 0; i < 300; ++i) player.Play(ItemSelectionMethod::RandomlyButExcludeLast, source);
        const auto played = Played();
        ASSERT_EQ(played.size(), 300u);
        for (size_t i = 1; i < played.size(); ++i)
            ASSERT_NE(played[i], played[i - 1]) << clips << " clips, play " << i;
        // Never repeating is not enough: a picker swapping between two clips of five would pass
        // the loop above, but not this.
        EXPECT_EQ(std::set<std::string>(played.begin(), played.end()).size(), static_cast<size_t>(clips));
    }
}

TEST_F(SoundPlayerTest, RandomlyReachesEveryClip) {
    Bank(4);
    // With even draws, the chance that 200 plays miss one of four clips is negligible, so the test
    // is random yet stable.
    for (int i = 0; i < 200; ++i) player.Play(ItemSelectionMethod::Randomly, source);
    const auto played = Played();
    EXPECT_EQ(std::set<std::string>(played.begin(), played.end()).size(), 4u);
}

// The index starts at 0 and is advanced before playing, so the first clip heard is clip1. Seven
// plays visit 1, 2, 0, 1, 2, 0, 1 and leave the index at 1.
TEST_F(SoundPlayerTest, InSequenceStartsAfterTheLastAndWraps) {
    Bank(3);
    for (int i = 0; i < 7; ++i) player.Play(ItemSelectionMethod::InSequence, source);
    EXPECT_EQ(Played(),
              (std::vector<std::string>{"clip1", "clip2", "clip0", "clip1", "clip2", "clip0", "clip1"}));
    EXPECT_EQ(player.m_LastSoundPlayed, 1);
}

TEST_F(SoundPlayerTest, ASingleClipAlwaysPlaysIndexZero) {
    Bank(1);
    player.m_LastSoundPlayed = 4;  // left over from a longer bank
    // Excluding the last clip would leave nothing to choose from here, yet the only clip must
    // still play. Just the first method meets the stale 4; the others start from 0.
    for (auto method : {ItemSelectionMethod::Randomly, ItemSelectionMethod::RandomlyButExcludeLast,
                        ItemSelectionMethod::InSequence}) {
        player.Play(method, source);
        EXPECT_EQ(player.m_LastSoundPlayed, 0);
    }
    EXPECT_EQ(Played(), (std::vector<std::string>{"clip0", "clip0", "clip0"}));
}

TEST_F(SoundPlayerTest, LeftoverIndexFromALongerBankIsWrappedIn) {
    Bank(3);
    player.m_LastSoundPlayed = 7;  // reads as 1
    for (int i = 0; i < 50; ++i) {
        // Each play overwrites the index with its own choice, so the leftover is restored every
        // round. 7 modulo 3 is 1, hence clip1 is the one excluded.
        player.m_LastSoundPlayed = 7;
        const std::string excluded = player.m_Sounds[1]->Name();
        player.Play(ItemSelectionMethod::RandomlyButExcludeLast, source);
        ASSERT_NE(Played().back(), excluded);
    }
}

TEST_F(SoundPlayerTest, NoSourceOrNoClipsPlaysNothing) {
    Bank(3);
    player.m_LastSoundPlayed = 2;
    // A refused play must not advance the sequence: from 2 it would have wrapped to 0, which the
    // index check below would catch.
    player.Play(ItemSelectionMethod::InSequence, nullptr);
    Bank(0);
    player.Play(ItemSelectionMethod::InSequence, source);
    player.PlayAtPosition(ItemSelectionMethod::Randomly, {1, 2, 3});
    player.Play2D(ItemSelectionMethod::Randomly);
    EXPECT_TRUE(recording->Requests().empty());
    EXPECT_EQ(player.m_LastSoundPlayed, 2);
    EXPECT_EQ(player.Pick(ItemSelectionMethod::Randomly), -1);
}

TEST_F(SoundPlayerTest, PitchAndVolumeStayInTheRangesGiven) {
    Bank(3);
    player.m_VolumeRange = {0.5f, 0.7f};
    player.m_PitchRange = {0.8f, 1.2f};
    std::set<float> pitches;
    for (int i = 0; i < 100; ++i) player.Play(ItemSelectionMethod::Randomly, source, 0.5f);
    for (const PlayRequest& r : recording->Requests()) {
        EXPECT_GE(r.params.pitch, 0.8f);
        EXPECT_LE(r.params.pitch, 1.2f);
        // The 0.5 passed to Play scales the volume range to 0.25 to 0.35; the small margin absorbs
        // float rounding in that product.
        EXPECT_GE(r.params.volume, 0.25f - 1e-6f);
        EXPECT_LE(r.params.volume, 0.35f + 1e-6f);
        pitches.insert(r.params.pitch);
    }
    EXPECT_GT(pitches.size(), 50u);  // drawn afresh for every play
    EXPECT_EQ(source->Pitch(), recording->Requests().back().params.pitch);
}

TEST_F(SoundPlayerTest, PlayAtPositionPlaysThereWithoutTouchingPitch) {
    Bank(2);
    // Pinned to 2 so that a recorded pitch of 1 proves the range was not applied.
    player.m_PitchRange = {2, 2};
    player.PlayAtPosition(ItemSelectionMethod::InSequence, {5, 0, -5}, 1);
    ASSERT_EQ(recording->Requests().size(), 1u);
    const PlayRequest& r = recording->Requests()[0];
    EXPECT_EQ(r.clip->Name(), "clip1");
    EXPECT_EQ(r.params.position, Vector3(5, 0, -5));
    EXPECT_FLOAT_EQ(r.params.pitch, 1);
    EXPECT_FLOAT_EQ(r.params.spatialBlend, 1);
}

TEST_F(SoundPlayerTest, Play2DWithoutAnAudioUtilityPlaysFlatThroughTheSystem) {
    Bank(1);
    // Equal ends take the chance out of the draw: 0.6 times 0.5 is exactly the 0.3 expected.
    player.m_VolumeRange = {0.6f, 0.6f};
    player.Play2D(ItemSelectionMethod::Randomly, 0.5f);
    ASSERT_EQ(recording->Requests().size(), 1u);
    EXPECT_FLOAT_EQ(recording->Requests()[0].params.volume, 0.3f);
    EXPECT_FLOAT_EQ(recording->Requests()[0].params.spatialBlend, 0);
}

}  // namespace
}  // namespace cw
