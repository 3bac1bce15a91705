/*
 * Checks which sound a player's feet make, when, from which source and how loud. The fixture puts
 * a hub above a grass floor and records play requests; the tests set the hub's velocity and
 * grounded state by hand, or send it jumps and landings, and then search the recording by clip
 * name. Clip names join the kind of sound and the surface, as in "step_Grass", so one name proves
 * both the event and the look-up. Time runs in physics steps of 0.02 s, from which the distances
 * and intervals follow. The last test asks the surface table directly, without footsteps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/AudioUtils.h"
#include "game/core/GameController.h"
#include "game/core/PlayerEventHandler.h"
#include "game/player/FootstepPlayer.h"
#include "game/player/surfaces/SurfaceDatabase.h"
#include "game/player/surfaces/SurfaceIdentity.h"
#include "tests/support/PhysicsFixture.h"

namespace cw {
namespace {

// The samples do not matter: the tests recognise a clip by its name.
AudioClipPtr Clip(const std::string& name) {
    return AudioClip::Create(name, std::vector<float>(100, 0.1f), 1000);
}

std::shared_ptr<SurfaceData> Surface(const std::string& name, const std::string& texture) {
    auto surface = std::make_shared<SurfaceData>();
    surface->m_Name = name;
    surface->m_Textures = {texture};
    // With one clip in each set there is nothing to choose between, so the expected name is
    // certain.
    surface->m_FootstepSounds.m_Sounds = {Clip("step_" + name)};
    // A range of 1 to 1 takes the variation out of the volume, so what the pace test measures is
    // the player's own factor: 0.5 walking, 1 running.
    surface->m_FootstepSounds.m_VolumeRange = {1, 1};
    surface->m_JumpSounds.m_Sounds = {Clip("jump_" + name)};
    surface->m_LandSounds.m_Sounds = {Clip("land_" + name)};
    return surface;
}

// A player hub standing on a floor that says it is grass, with the scene registry holding a
// table of grass, rock and a default surface, and recorded audio.
class Footsteps : public test::PhysicsFixture {
protected:
    explicit Footsteps(bool withTable = true) {
        recording = engine->AddSystem<AudioSystem>().Recording();
        table = std::make_shared<SurfaceDatabase>();
        table->m_Surfaces = {Surface("Grass", "grass"), Surface("Rock", "rock")};
        table->m_DefaultSurface = Surface("Default", "");
        engine->Build([&] {
            floor = &Floor(0).GameObject();
            floor->AddComponent<SurfaceIdentity>().m_Texture = "grass";
            SceneObject& registry = Make("GameController");
            // Without the table the controller still exists, so the footsteps find a controller
            // whose database is null.
            if (withTable)
                registry.AddComponent<GameController>().m_SurfaceDatabase = table;
            else
                registry.AddComponent<GameController>();
            Make("Audio", &registry.GetTransform()).AddComponent<AudioUtils>();
            SceneObject& player = Make("Player");
            player.SetTag("Player");
            hub = &player.AddComponent<PlayerEventHandler>();
            Make(std::string(GameController::kWorldCameraName).c_str(), &player.GetTransform())
                .AddComponent<Camera>();
            voice = &Make("Voice", &player.GetTransform()).AddComponent<AudioSource>();
            footsteps = &player.AddComponent<FootstepPlayer>();
            footsteps->m_AudioSource = Handle<AudioSource>(voice);
        });
        // One step lets the new components start; clearing afterwards drops whatever they played,
        // so each test begins with an empty recording.
        Steps(1);
        recording->ClearRequests();
    }

    // Game times and sources of the plays of clips starting with `prefix`.
    std::vector<const PlayRequest*> Plays(const std::string& prefix) const {
        // The pointers lead into the recording's own list. Use them before more sounds are played
        // or the recording is cleared.
        std::vector<const PlayRequest*> out;
        for (const PlayRequest& r : recording->Requests())
            if (r.clip && r.clip->Name().rfind(prefix, 0) == 0) out.push_back(&r);
        return out;
    }

    RecordingAudioBackend* recording = nullptr;
    std::shared_ptr<SurfaceDatabase> table;
    SceneObject* floor = nullptr;
    PlayerEventHandler* hub = nullptr;
    AudioSource* voice = nullptr;
    FootstepPlayer* footsteps = nullptr;
};

struct PaceCase {
    const char* name;
    float speed;
    bool running;
    float interval;  // seconds between steps
    float volume;
};

class FootstepPace : public Footsteps, public ::testing::WithParamInterface<PaceCase> {};

// The interval is the step length over the speed, met at the end of a physics step. Running, 2 m
// at 6 m/s is 0.333 s, reached on the 17th step at 0.34 s. Walking, 1.7 m at 3.4 m/s is 0.5 s, and
// 0.52 allows one step more.
const PaceCase kPaces[] = {
    {"WalkingStepsEvery1Point7Metres", 3.4f, false, 0.52f, 0.5f},
    {"RunningStepsEvery2MetresAtFullVolume", 6, true, 0.34f, 1},
};

TEST_P(FootstepPace, StepsAtTheStepLengthAlternatingRightAndLeft) {
    const PaceCase& c = GetParam();
    if (c.running) hub->Run.ForceStart();
    hub->IsGrounded.Set(true);
    hub->Velocity.Set({c.speed, 0, 0});
    Steps(150);  // three seconds
    const auto steps = Plays("step_Grass");
    ASSERT_GE(steps.size(), 5u);
    // Three seconds hold 3 / 0.52 = 5 walking steps or 3 / 0.34 = 8 running ones, cut to whole
    // numbers. The check allows one either way.
    const int expected = static_cast<int>(3.0f / c.interval);
    EXPECT_NEAR(static_cast<int>(steps.size()), expected, 1);
    for (size_t i = 1; i < steps.size(); ++i) {
        // The tolerance is one physics step of 0.02 s and a little for rounding.
        EXPECT_NEAR(steps[i]->time - steps[i - 1]->time, c.interval, 0.021) << "step " << i;
        EXPECT_NE(steps[i]->source.Get(), steps[i - 1]->source.Get()) << "the feet alternate";
    }
    EXPECT_EQ(steps[0]->source.Get(), footsteps->RightFootSource()) << "the first step is on the right foot";
    EXPECT_FLOAT_EQ(steps[0]->params.volume, c.volume);
}

INSTANTIATE_TEST_SUITE_P(Paces, FootstepPace, ::testing::ValuesIn(kPaces),
                         [](const auto& pace) { return std::string(pace.param.name); });

TEST_F(Footsteps, NoStepsInTheAirAndTheDistanceWaitsForTheGround) {
    hub->Velocity.Set({3.4f, 0, 0});
    hub->IsGrounded.Set(true);
    Steps(20);  // 1.36 m: no step yet
    hub->IsGrounded.Set(false);
    // The velocity stays at 3.4 m/s for this whole second in the air. Were it counted, 3.4 m would
    // be added and two steps heard.
    Steps(50);
    EXPECT_TRUE(Plays("step_").empty());
    EXPECT_NEAR(footsteps->AccumulatedDistance(), 1.36f, 0.07f);
    hub->IsGrounded.Set(true);
    // Six steps add 0.41 m to the 1.36 m kept from before the flight, 1.77 m in all. Had the
    // distance been reset in the air, there would be no step yet.
    Steps(6);  // past 1.7 m
    EXPECT_EQ(Plays("step_").size(), 1u);
}

TEST_F(Footsteps, OnlyALandingAtTheThresholdSpeedIsHeardAndResetsTheDistance) {
    hub->IsGrounded.Set(true);
    hub->Velocity.Set({3.4f, 0, 0});
    // Ten steps cover 0.68 m, less than a step length, so the distance is above zero and no
    // footstep has reset it.
    Steps(10);
    const float walked = footsteps->AccumulatedDistance();
    // A landing below 3 m/s is ignored altogether: it makes no sound and keeps the distance
    // walked. The limit itself already counts, as the next landing shows.
    hub->Land.Send(2.9f);
    EXPECT_TRUE(Plays("land_").empty());
    EXPECT_FLOAT_EQ(footsteps->AccumulatedDistance(), walked);
    hub->Land.Send(3.0f);
    const auto lands = Plays("land_Grass");
    ASSERT_EQ(lands.size(), 1u);
    // Landings come from the player's own audio source and not from one of the feet.
    EXPECT_EQ(lands[0]->source.Get(), voice);
    EXPECT_FLOAT_EQ(footsteps->AccumulatedDistance(), 0);
}

TEST_F(Footsteps, AJumpPlaysTheSurfacesJumpSound) {
    // The sound is requested as the jump starts, with no physics step in between.
    hub->Jump.ForceStart();
    EXPECT_EQ(Plays("jump_Grass").size(), 1u);
}

TEST_F(Footsteps, GroundMoreThanNineTenthsBelowIsOutOfReach) {
    // The floor's top is 0.5 above its object's position, so this puts the ground 0.95 below the
    // player and the second position 0.85, one on each side of the 0.9 reach.
    floor->GetTransform().SetPosition({0, -0.95f - 0.5f, 0});
    // The moved collider takes part in queries after a physics step.
    Steps(1);
    EXPECT_EQ(footsteps->GetDataFromBelow(), nullptr);
    floor->GetTransform().SetPosition({0, -0.85f - 0.5f, 0});
    Steps(1);
    ASSERT_NE(footsteps->GetDataFromBelow(), nullptr);
    EXPECT_EQ(footsteps->GetDataFromBelow()->Name(), "Grass");
}

class NoSurfaceTable : public Footsteps {
protected:
    // The base constructor builds the scene, so the choice to leave the table out has to be passed
    // to it.
    NoSurfaceTable() : Footsteps(false) {}
};

TEST_F(NoSurfaceTable, NothingPlaysAndEachAttemptSaysSo) {
    // Called directly and not through walking, so the number of attempts is exactly two. The
    // warning is repeated for each and not held back after the first.
    footsteps->PlayFootstep();
    footsteps->PlayFootstep();
    EXPECT_TRUE(Plays("step_").empty());
    int warned = 0;
    for (const LogEntry& entry : log.Entries())
        warned += entry.level == LogLevel::Warning && entry.message == FootstepPlayer::kNoSurfaceDatabase;
    EXPECT_EQ(warned, 2);
}

// The look-up of a collider that is not terrain.
TEST_F(Footsteps, AnIdentityOutranksTheMaterialAndAnUnknownTextureIsTheDefault) {
    auto material = std::make_shared<Material>("stone");
    // The material says rock while the floor's identity says grass, so the first look-up shows
    // which of the two is asked first.
    material->SetMainTexture("rock");
    floor->AddComponent<MeshRenderer>(material);
    const Collider& collider = *floor->GetComponent<Collider>();
    EXPECT_EQ(table->GetSurfaceData(collider, {}, -1)->Name(), "Grass");
    engine->Destroy(floor->GetComponent<SurfaceIdentity>());
    // The identity is gone for look-ups after this step; then the material's texture decides.
    Steps(1);
    EXPECT_EQ(table->GetSurfaceData(collider, {}, -1)->Name(), "Rock");
    // The renderer shares this material, and no step follows: the texture is read at each look-up.
    // No surface lists "moss", so the default is returned.
    material->SetMainTexture("moss");
    EXPECT_EQ(table->GetSurfaceData(collider, {}, -1)->Name(), "Default");
    // The ray starts above the floor and points up. Hitting nothing gives null and not the default
    // surface, which is kept for ground of an unknown texture.
    EXPECT_EQ(table->GetSurfaceData(Ray({0, 5, 0}, {0, 1, 0}), 10, Layers::kAll), nullptr)
        << "a ray that hits nothing";
}

}  // namespace
}  // namespace cw
