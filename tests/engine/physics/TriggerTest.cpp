#include <gtest/gtest.h>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "tests/support/PhysicsFixture.h"

namespace cw::test {
namespace {

class TriggerTest : public PhysicsFixture {};

TEST_F(TriggerTest, AFallingBodyEntersStaysInAndLeavesATriggerVolume) {
    BoxCollider& volume = Box("Volume", {0, 0, 0}, {4, 1, 4});
    volume.SetTrigger(true);
    auto& volumeLog = volume.GameObject().AddComponent<TriggerLog>();
    Rigidbody& ball = Crate("Ball", {0, 3, 0});
    auto& ballLog = ball.GameObject().AddComponent<TriggerLog>();
    // Volume and crate both reach 0.5 from their centres, so they overlap while the crate's centre
    // is between y = 1 and y = -1. It starts at 3 and drops almost 20 m in 2 s, passing right
    // through because a trigger does not hold it up.
    Steps(100);
    EXPECT_EQ(volumeLog.events, (std::vector<std::string>{"enter Ball", "exit Ball"}));
    EXPECT_EQ(ballLog.events, (std::vector<std::string>{"enter Volume", "exit Volume"}));
    EXPECT_GT(volumeLog.stays, 0);
    // Both sides of a pair hear the same number of stays.
    EXPECT_EQ(volumeLog.stays, ballLog.stays);
}

TEST_F(TriggerTest, StaticCollidersDoNotTriggerEachOther) {
    BoxCollider& volume = Box("Volume", {0, 0, 0}, {4, 1, 4});
    volume.SetTrigger(true);
    auto& log = volume.GameObject().AddComponent<TriggerLog>();
    // The wall lies fully inside the volume, but neither has a rigidbody, so the overlap is not
    // reported.
    Box("Wall", {0, 0, 0});
    Steps(5);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(TriggerTest, DisablingATriggerVolumeSendsExitToTheBodyInside) {
    BoxCollider& volume = Box("Volume", {0, 0, 0}, {4, 4, 4});
    volume.SetTrigger(true);
    Rigidbody& body = Crate("Body", {0, 0, 0});
    body.SetIsKinematic(true);
    auto& log = body.GameObject().AddComponent<TriggerLog>();
    Steps(3);
    ASSERT_EQ(log.events, (std::vector<std::string>{"enter Volume"}));
    volume.SetEnabled(false);
    // No step runs in between: the exit has to arrive during SetEnabled itself.
    EXPECT_EQ(log.events, (std::vector<std::string>{"enter Volume", "exit Volume"}));
    const int stays = log.stays;
    Steps(3);
    EXPECT_EQ(log.stays, stays);
    volume.SetEnabled(true);
    // The body never moved, yet the volume coming back counts as a fresh entry.
    Steps(1);
    EXPECT_EQ(log.events.back(), "enter Volume");
}

TEST_F(TriggerTest, DestroyingATriggerVolumeSendsExitToTheBodyInside) {
    BoxCollider& volume = Box("Volume", {0, 0, 0}, {4, 4, 4});
    volume.SetTrigger(true);
    Rigidbody& body = Crate("Body", {0, 0, 0});
    body.SetIsKinematic(true);
    auto& log = body.GameObject().AddComponent<TriggerLog>();
    Steps(2);
    // Destruction is deferred, so unlike with disabling, the exit is expected only after further
    // steps.
    engine->Destroy(&volume.GameObject());
    Steps(2);
    EXPECT_EQ(log.events, (std::vector<std::string>{"enter Volume", "exit Volume"}));
}

TEST_F(TriggerTest, OnlyNewAndReparentedCollidersAreLookedAtForABodyAbove) {
    for (int i = 0; i < 300; ++i) Box("Still", {i * 3.0f, -50, 0});
    BoxCollider& volume = Box("Volume", {0, 0, 0}, {4, 4, 4});
    volume.SetTrigger(true);
    Steps(1);
    const uint64_t base = world->ActiveCheckCount();
    auto checks = [&] { return world->ActiveCheckCount() - base; };

    // A collider more: only it is looked at; one less: none.
    BoxCollider& loose = Box("Loose", {10, 0, 0});
    Steps(1);
    EXPECT_EQ(checks(), 1u);
    SceneObject& gone = Box("Gone", {20, 0, 0}).GameObject();
    Steps(1);
    engine->Destroy(&gone);
    Steps(3);
    EXPECT_EQ(checks(), 2u);

    // A body comes: its collider is looked at, and it triggers the volume.
    Rigidbody& body = Crate("Body", {0, 0, 0});
    body.SetIsKinematic(true);
    auto& bodyLog = body.GameObject().AddComponent<TriggerLog>();
    Steps(2);
    EXPECT_EQ(checks(), 3u);
    EXPECT_EQ(bodyLog.events, (std::vector<std::string>{"enter Volume"}));

    // The loose box put under the body and into the volume: it alone is looked at again, and
    // from then on it takes part (a collider under a body is the body's).
    auto& looseLog = loose.GameObject().AddComponent<TriggerLog>();
    loose.GetTransform().SetParent(&body.GetTransform());
    loose.GetTransform().SetLocalPosition({0, 1, 0});
    Steps(2);
    EXPECT_EQ(checks(), 4u);
    EXPECT_EQ(looseLog.events, (std::vector<std::string>{"enter Volume"}));
    // And back out from under it: looked at again, it leaves (a still box triggers nothing).
    loose.GetTransform().SetParent(nullptr);
    Steps(2);
    EXPECT_EQ(checks(), 5u);
    EXPECT_EQ(looseLog.events, (std::vector<std::string>{"enter Volume", "exit Volume"}));

    // A body added above two boxes in the volume: those two are looked at, and they take part.
    SceneObject& cart = Make("Cart");
    BoxCollider& wheel = Box("Wheel", {1, 0, 0});
    Box("Axle", {-1, 0, 0}).GetTransform().SetParent(&cart.GetTransform());
    wheel.GetTransform().SetParent(&cart.GetTransform());
    auto& wheelLog = wheel.GameObject().AddComponent<TriggerLog>();
    Steps(1);
    EXPECT_EQ(checks(), 7u);
    EXPECT_TRUE(wheelLog.events.empty());
    cart.AddComponent<Rigidbody>().SetIsKinematic(true);
    Steps(1);
    EXPECT_EQ(checks(), 9u);
    EXPECT_EQ(wheelLog.events, (std::vector<std::string>{"enter Volume"}));

    // A mover comes above a box in the volume: the mover and the box are looked at, and the
    // box takes part. When the mover goes, the active ones (body, wheel, axle, box) are looked
    // at again, and the box leaves.
    SceneObject& mover = Make("Mover");
    mover.GetTransform().SetPosition({0, 20, 0});
    BoxCollider& carried = Box("Carried", {0, 1, 1});
    carried.GetTransform().SetParent(&mover.GetTransform());
    auto& carriedLog = carried.GameObject().AddComponent<TriggerLog>();
    Steps(1);
    EXPECT_EQ(checks(), 10u);
    auto& controller = mover.AddComponent<CharacterController>();
    Steps(1);
    EXPECT_EQ(checks(), 12u);
    EXPECT_EQ(carriedLog.events, (std::vector<std::string>{"enter Volume"}));
    engine->Destroy(&controller);
    Steps(2);
    EXPECT_EQ(checks(), 16u);
    EXPECT_EQ(carriedLog.events, (std::vector<std::string>{"enter Volume", "exit Volume"}));

    // Asked for all: every collider once.
    world->MarkActiveSetDirty();
    Steps(1);
    EXPECT_EQ(checks(), 16u + world->ColliderCount());
}

// Disables the other collider, despite its name, and does so while the callbacks for that very
// pair are being sent.
class DestroyOnEnter : public Component {
public:
    void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
};

TEST_F(TriggerTest, ACallbackThatDisablesTheOtherColliderIsSafe) {
    BoxCollider& volume = Box("Volume", {0, 0, 0}, {4, 4, 4});
    volume.SetTrigger(true);
    volume.GameObject().AddComponent<DestroyOnEnter>();
    Rigidbody& body = Crate("Body", {0, 0, 0});
    body.SetIsKinematic(true);
    Collider* bodyCollider = body.BodyCollider();
    auto& log = body.GameObject().AddComponent<TriggerLog>();
    Steps(3);
    // The body's collider left the world from inside the callback; the body still hears its exit.
    EXPECT_FALSE(bodyCollider->IsInWorld());
    EXPECT_EQ(log.events, (std::vector<std::string>{"enter Volume", "exit Volume"}));
    // The overlap is still there geometrically, but a collider outside the world must not enter
    // again or exit twice.
    Steps(2);
    EXPECT_EQ(log.events.size(), 2u);
}

TEST_F(TriggerTest, IgnoredPairsAndLayersDoNotTrigger) {
    BoxCollider& volume = Box("Volume", {0, 0, 0}, {4, 4, 4}, 5);
    volume.SetTrigger(true);
    auto& log = volume.GameObject().AddComponent<TriggerLog>();
    // Two filters in one scene: A is excluded as a single pair, B through its layer. Both overlap
    // the volume and both are set up before the first step, so no enter has gone out yet.
    Rigidbody& a = Crate("A", {0, 0, 0});
    a.SetIsKinematic(true);
    Physics::IgnoreCollision(*a.BodyCollider(), volume);
    Rigidbody& b = Crate("B", {1, 0, 0});
    b.SetIsKinematic(true);
    b.GameObject().SetLayer(6);
    Physics::IgnoreLayerCollision(5, 6);
    Steps(3);
    EXPECT_TRUE(log.events.empty());
}

}  // namespace
}  // namespace cw::test
