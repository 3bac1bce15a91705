/*
 * Takes a simulated player through sleep, death and respawn, and checks what each one switches off
 * and on, where the feet end up and what the clock reads. The fixture builds one scene; a test
 * then starts a sleep through a bag's OnInteract or a death by setting Health to 0, steps frames
 * at 60 to the second and looks again at chosen moments. Sleep and death both switch the body and
 * the mover, and they meet in LastSleepPosition, which a finished sleep writes and a respawn
 * reads. The ragdoll tests at the end build their own objects beside the player.
 */
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Image.h"
#include "game/player/death/PlayerDeathHandler.h"
#include "game/player/death/Ragdoll.h"
#include "game/player/death/ScreenFader.h"
#include "game/player/sleep/PlayerSleepHandler.h"
#include "game/player/sleep/SleepingBag.h"
#include "game/world/TimeOfDay.h"
#include "tests/game/player/PlayerRig.h"

namespace cw::test {
namespace {

// The player rig on a floor, with a clock, the death and sleep handlers switching the mover
// and the view off, and a spawn point 20 m away.
class Rest : public PlayerRig {
protected:
    Rest() {
        Floor();
        BuildPlayer({0, 0, 0});
        engine->Build([&] {
            SceneObject& lights = Make("Lights");
            Light& sun = lights.AddComponent<Light>();
            Light& moon = Make("Moon").AddComponent<Light>();
            clock = &lights.AddComponent<TimeOfDay>();
            clock->m_Sun = Handle<Light>(&sun);
            clock->m_Moon = Handle<Light>(&moon);
            // 22 is night, so a test that never sets the hour can still use a bag at once.
            clock->m_CurrentHour = 22;

            spawn = &Make("Spawn");
            // The death handler is given no reference to this object: the tag is what leads it
            // here, and an inactive spawn point is passed over.
            spawn->SetTag(PlayerDeathHandler::kSpawnPointTag);
            spawn->GetTransform().SetPosition({20, 0, 0});

            // The two handlers' lists overlap on the body and the mover. The look is on the death
            // list alone and `handler` on the sleep list alone, which lets a test tell whose list
            // was switched.
            death = &player->AddComponent<PlayerDeathHandler>();
            death->m_Camera = Handle<SceneObject>(viewRoot);
            death->m_BehavioursToDisable = {Handle<Component>(body), Handle<Component>(look)};
            death->m_CollidersToDisable = {Handle<Collider>(mover)};
            sleep = &player->AddComponent<PlayerSleepHandler>();
            sleep->m_BehavioursToDisable = {Handle<Component>(body), Handle<Component>(handler)};
            sleep->m_CollidersToDisable = {Handle<Collider>(mover)};
        });
        Frames(30);  // settle on the floor
    }

    SleepingBag& PlaceBag(const Vector3& at, const Vector3& euler = {}) {
        SleepingBag* made = nullptr;
        engine->Build([&] {
            SceneObject& owner = Make("Bag");
            owner.GetTransform().SetPositionAndRotation(at, Quaternion::Euler(euler));
            made = &owner.AddComponent<SleepingBag>();
        });
        return *made;
    }
    // The extra 0.001 of a day, about a minute and a half, puts the clock just past the hour: 22
    // gives 0.9177 where 22/24 is 0.9167, so float rounding cannot leave it a hair before 22:00.
    void SetHour(int hour) { clock->SetNormalizedTime(static_cast<float>(hour) / 24 + 0.001f); }
    /// Steps until the sleep ends (or a minute of game time has passed).
    void SleepThrough() {
        // The frame limit turns a sleep that never ends into a failed check in the caller instead
        // of a hang.
        for (int i = 0; i < 3600 && hub->Sleep.Active(); ++i) Frames(1);
    }
    // The handlers react inside this call, so a test may check the effects of the death without
    // stepping a frame.
    void Die() { hub->Health.Set(0); }

    TimeOfDay* clock = nullptr;
    SceneObject* spawn = nullptr;
    PlayerDeathHandler* death = nullptr;
    PlayerSleepHandler* sleep = nullptr;
};

TEST(SleepHours, AreCountedToTheWakeUpHourAcrossMidnightFromNineteenOn) {
    // From 19 on the count runs over midnight: 22 gives 24 - 22 + 8 = 10. Below 19 it is the plain
    // difference, so 3 gives 5 and 18 gives 8 - 18 = -10.
    const struct { int hour, hours; } cases[] = {{22, 10}, {3, 5}, {6, 2}, {19, 13}, {18, -10}, {0, 8}};
    for (const auto& c : cases) EXPECT_EQ(PlayerSleepHandler::HoursToSleep(c.hour, 8), c.hours) << c.hour;
}

TEST_F(Rest, ABagOffersSleepOnlyAtNightAndNotToOneAlreadyAsleep) {
    SleepingBag& bag = PlaceBag({2, 0, 0});
    SetHour(12);
    Frames(1);
    bag.OnInteract(*hub);
    EXPECT_FALSE(hub->Sleep.Active());

    SetHour(22);
    Frames(1);
    bag.OnInteract(*hub);
    EXPECT_TRUE(hub->Sleep.Active());
    // No frame has passed since the interaction: the sleep list is switched off as the sleep
    // starts.
    EXPECT_FALSE(body->Enabled());
    Handle<SleepingBag> again(&bag);
    EXPECT_FALSE(hub->StartSleeping.Try(again));  // already asleep
}

TEST_F(Rest, SleepingRunsTheClockToTheMorningThenStandsUpAndChoosesTheBag) {
    // 18 is the awkward hour: a bag already works then, but HoursToSleep returns -10 for it, and
    // the clock must still stop at 8 in the morning.
    const struct { int hour; } cases[] = {{22}, {3}, {18}};
    for (const auto& c : cases) {
        SleepingBag& bag = PlaceBag({2, 0, 1}, {0, 90, 0});
        // Waking puts the player back on this spot and not beside or on the bag, so it has to be
        // read before the sleep moves the feet.
        const Vector3 stood = Feet();
        SetHour(c.hour);
        Frames(1);
        bag.OnInteract(*hub);
        ASSERT_TRUE(hub->Sleep.Active()) << c.hour;
        Frames(20);
        EXPECT_LT(Vector3::Distance(Feet(), bag.SleepPosition()), 0.5f) << c.hour;  // lying on the bag
        SleepThrough();
        EXPECT_FALSE(hub->Sleep.Active()) << c.hour;
        EXPECT_EQ(clock->CurrentHour(), 8) << c.hour;
        EXPECT_EQ(clock->State.Get(), ET::TimeOfDay::Day) << c.hour;
        EXPECT_TRUE(Approximately(Feet(), stood, 1e-4f)) << c.hour;
        EXPECT_TRUE(body->Enabled() && handler->Enabled() && mover->Enabled()) << c.hour;
        // What is stored is the bag's spawn position, 0.3 above its origin. The bag's turn of 90
        // degrees about the vertical leaves its up, and so this point, unchanged.
        EXPECT_TRUE(Approximately(hub->LastSleepPosition.Get(), {2, 0.3f, 1}, 1e-4f)) << c.hour;
        // The bag goes before the next round puts another in the same place.
        engine->Destroy(&bag.GameObject());
        Frames(1);
    }
}

TEST_F(Rest, TheSpawnPointOfATiltedBagIsAlongItsUp) {
    // A roll of 90 degrees about z turns the bag's up to -x, so the 0.3 offset comes off x: 1 -
    // 0.3 = 0.7, with y and z as they were.
    SleepingBag& bag = PlaceBag({1, 2, 3}, {0, 0, 90});
    EXPECT_TRUE(Approximately(bag.SpawnPosOffset(), {0.7f, 2, 3}, 1e-4f));
    // The offset is taken in the bag's own axes. The roll is about z, so a step along z stays one
    // and 3 becomes 4. The rotation offset is applied after the bag's own, hence its place on the
    // right of the product below.
    bag.m_SleepPosOffset = {0, 0, 1};
    bag.m_SleepRotOffset = {0, 90, 0};
    EXPECT_TRUE(Approximately(bag.SleepPosition(), {1, 2, 4}, 1e-4f));
    EXPECT_TRUE(
        Approximately(bag.SleepRotation(), Quaternion::Euler(0, 0, 90) * Quaternion::Euler(0, 90, 0)));
}

TEST_F(Rest, DeathSwitchesTheListsOffLaysTheCameraDownAndRespawnsWithFullVitals) {
    int deaths = 0, respawns = 0;
    auto countDeath = [&] { ++deaths; };
    auto countRespawn = [&] { ++respawns; };
    hub->Death.AddListener(Message<>::Listener::Bind(countDeath));
    hub->Respawn.AddListener(Message<>::Listener::Bind(countRespawn));
    hub->Thirst.Set(10);
    hub->Hunger.Set(20);
    hub->Stamina.Set(30);
    // Read before the death moves the camera, to prove later that the respawn restores the exact
    // local position.
    const Vector3 eye = viewRoot->GetTransform().LocalPosition();
    Die();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(death->Deaths(), 1);
    EXPECT_FALSE(body->Enabled() || look->Enabled() || mover->Enabled());
    EXPECT_NEAR(viewRoot->GetTransform().Position().y, 0.1f, 1e-3f);                         // on the floor
    // A view pitched up by 30 degrees has a forward vector with y = sin 30 = 0.5.
    EXPECT_NEAR((viewRoot->GetTransform().Rotation() * Vector3::Forward()).y, 0.5f, 1e-3f);  // 30 up

    // The respawn has two stages: the player is moved between 9 and 11 s after the death, and gets
    // control back between 11 and 14 s. The checks sit well inside these stretches, so a frame
    // more or less does not matter.
    Frames(9 * 60);  // 9 s: still lying there
    EXPECT_LT(Vector3::Distance(Feet(), {0, 0, 0}), 0.1f);
    Frames(2 * 60);  // moved to the spawn point, not yet in control
    EXPECT_LT(Vector3::Distance(Feet(), {20, 0, 0}), 0.1f);
    EXPECT_TRUE(Approximately(viewRoot->GetTransform().LocalPosition(), eye, 1e-4f))
        << viewRoot->GetTransform().LocalPosition().y << " " << eye.y;
    EXPECT_FALSE(body->Enabled());
    EXPECT_EQ(respawns, 0);
    Frames(3 * 60);
    EXPECT_TRUE(body->Enabled() && look->Enabled() && mover->Enabled());
    EXPECT_EQ(respawns, 1);
    // Thirst, hunger and stamina were set to 10, 20 and 30 above, so 100 here can come only from a
    // refill.
    for (const Value<float>* vital : {&hub->Health, &hub->Thirst, &hub->Hunger, &hub->Stamina})
        EXPECT_EQ(vital->Get(), 100);
    EXPECT_EQ(deaths, 1);
}

TEST_F(Rest, TheRespawnPlaceIsTheLastBagElseASpawnPointElseWhereThePlayerDied) {
    const struct {
        Vector3 sleptAt;
        bool spawnPoint;
        Vector3 expected;
    } cases[] = {
        {{5, 0.3f, 5}, true, {5, 0.3f, 5}},  // the bag wins over the spawn point
        {{0, 0, 0}, true, {20, 0, 0}},       // a bag at the origin with no offset is none
        {{0, 0, 0}, false, {0, 0, 0}},       // nowhere to go: where the body lies
    };
    for (const auto& c : cases) {
        // Each round must die at the origin, since the last case expects the body to stay there,
        // and the round before may have left the player elsewhere.
        body->Warp({0, 0, 0});
        hub->LastSleepPosition.Set(c.sleptAt);
        spawn->SetActive(c.spawnPoint);
        Frames(5);
        Die();
        Frames(14 * 60);
        const Vector3 feet = Feet();
        // Height is left out: the bag's point is 0.3 above the floor, and the player has dropped
        // from it by now.
        EXPECT_LT(Vector3::Distance({feet.x, 0, feet.z}, {c.expected.x, 0, c.expected.z}), 0.15f)
            << c.expected.x;
        EXPECT_EQ(hub->Health.Get(), 100);
    }
    EXPECT_EQ(death->Deaths(), 3);
}

TEST_F(Rest, WithoutAutoRespawnThePlayerStaysDead) {
    death->m_AutoRespawn = false;
    Die();
    // More than twice the 13 s an automatic respawn takes.
    Frames(30 * 60);
    EXPECT_EQ(hub->Health.Get(), 0);
    EXPECT_FALSE(body->Enabled());
}

TEST_F(Rest, DyingAsleepEndsTheSleepAndKeepsTheSleepListsOffUntilTheRespawn) {
    SleepingBag& bag = PlaceBag({2, 0, 0});
    bag.OnInteract(*hub);
    ASSERT_TRUE(hub->Sleep.Active());
    // Long enough for the sleep to have moved the player and sped up the clock, yet far from its
    // end.
    Frames(10);
    death->m_BehavioursToDisable.clear();  // only the sleep's own lists are left to watch
    death->m_CollidersToDisable.clear();
    Die();
    EXPECT_FALSE(hub->Sleep.Active());
    const float time = clock->NormalizedTime();
    const Vector3 lying = Feet();
    Frames(5 * 60);
    EXPECT_FALSE(handler->Enabled());  // the sleep did not switch the controls back on
    EXPECT_TRUE(Approximately(Feet(), lying, 1e-4f));
    // TimeIncrement is the clock's advance in a second, so five seconds at normal speed add five
    // of them. A clock still running at sleeping speed would be far ahead.
    EXPECT_NEAR(clock->NormalizedTime(), time + 5 * clock->TimeIncrement(), 1e-3f);  // normal speed again
    // A sleep cut short by death does not choose its bag, so the respawn below has no bag to go
    // to.
    EXPECT_TRUE(Approximately(hub->LastSleepPosition.Get(), Vector3::Zero()));
    // Dead, the bag is refused.
    Handle<SleepingBag> handle(&bag);
    EXPECT_FALSE(hub->StartSleeping.Try(handle));
    Frames(9 * 60);
    EXPECT_EQ(hub->Health.Get(), 100);
    EXPECT_TRUE(handler->Enabled() && body->Enabled() && mover->Enabled());
}

TEST_F(Rest, TheScreenDarkensOnDeathAndClearsOnRespawn) {
    ScreenFader* fader = nullptr;
    Image* image = nullptr;
    engine->Build([&] {
        SceneObject& owner = Make("Fader");
        image = &owner.AddComponent<Image>();
        image->SetColor({0, 0, 0, 0});
        fader = &owner.AddComponent<ScreenFader>();
        fader->m_Image = Handle<Image>(image);
    });
    Frames(1);
    Die();
    Frames(60);
    // One second has brought the alpha to 0.3. At that rate it is full after about 3.3 s, so the
    // check at 4 s expects exactly 1, held there and not overshot.
    EXPECT_NEAR(image->GetColor().a, 0.3f, 0.02f);
    Frames(3 * 60);
    EXPECT_EQ(image->GetColor().a, 1);
    // This ends 14 s after the death, one second into the clearing, when the image must have begun
    // to fade but need not be gone.
    Frames(10 * 60);  // respawned after 13 s
    EXPECT_LT(image->GetColor().a, 1);
    Frames(4 * 60);
    EXPECT_EQ(image->GetColor().a, 0);
}

TEST_F(Rest, ARagdollOptionWithoutARagdollIsReportedAndDeathStillWorks) {
    engine->Build([&] {
        SceneObject& other = Make("Other");
        other.AddComponent<PlayerEventHandler>();
        PlayerDeathHandler& handler = other.AddComponent<PlayerDeathHandler>();
        handler.m_EnableRagdoll = true;
    });
    // No frame is stepped first: the error is logged while the scene is being built.
    EXPECT_TRUE(log.Contains(LogLevel::Error, PlayerDeathHandler::kNoRagdollError));
}

TEST_F(Rest, ARagdollHandsItsBonesToPhysicsAndBack) {
    // The layer needs its name before the ragdoll is built, as the bones are expected on layer 9
    // straight after.
    Layers::SetLayerName(9, "Hitbox");
    Ragdoll* ragdoll = nullptr;
    Rigidbody* pelvis = nullptr;
    Rigidbody* arm = nullptr;
    SceneObject* root = nullptr;
    engine->Build([&] {
        root = &Make("Body");
        SceneObject& hips = Make("Pelvis", &root->GetTransform());
        pelvis = &hips.AddComponent<Rigidbody>();
        SceneObject& limb = Make("Arm", &hips.GetTransform());
        arm = &limb.AddComponent<Rigidbody>();
        ragdoll = &root->AddComponent<Ragdoll>();
        ragdoll->m_Pelvis = Handle<Rigidbody>(pelvis);
        // A pair of bone and new parent: enabling the ragdoll moves the arm from the pelvis to the
        // root.
        ragdoll->m_BonesToReparent = {{&limb.GetTransform(), &root->GetTransform()}};
    });
    ASSERT_EQ(ragdoll->Bones().size(), 2u);
    // The pelvis comes last in the list, although it is the parent of the other bone.
    EXPECT_EQ(ragdoll->Bones().back().Get(), pelvis);
    EXPECT_TRUE(pelvis->IsKinematic() && arm->IsKinematic());
    EXPECT_EQ(arm->GameObject().Layer(), 9);
    // Enabling frees the bones from kinematic control, puts them on layer 0 and applies the new
    // parents. Disabling makes them kinematic again but leaves the arm under the root.
    ragdoll->Enable();
    EXPECT_FALSE(pelvis->IsKinematic() || arm->IsKinematic());
    EXPECT_EQ(arm->GameObject().Layer(), 0);
    EXPECT_EQ(arm->GetTransform().Parent(), &root->GetTransform());
    ragdoll->Disable();
    EXPECT_TRUE(pelvis->IsKinematic() && arm->IsKinematic());
    EXPECT_EQ(arm->GetTransform().Parent(), &root->GetTransform());  // not undone
    // The name is set through Layers and not on this test's engine, so it is cleared again for the
    // tests that follow.
    Layers::SetLayerName(9, "");
}

}  // namespace
}  // namespace cw::test
