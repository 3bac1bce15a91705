// The hubs in a scene: initial values, the cached and liveness-checked routes from
// components to their hub, the registry's set-up and its failure rule, and singletons.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/render/Camera.h"
#include "game/core/AIBehaviour.h"
#include "game/core/AIEventHandler.h"
#include "game/core/AudioUtils.h"
#include "game/core/ET.h"
#include "game/core/EntityBehaviour.h"
#include "game/core/GUIBehaviour.h"
#include "game/core/GameController.h"
#include "game/core/MonoSingleton.h"
#include "game/core/PlayerBehaviour.h"
#include "game/core/PlayerEventHandler.h"
#include "tests/support/EngineFixture.h"

namespace cw {
namespace {

// Stand-ins for components of the layers above. They get their own names (the real types
// may be linked into this program one day), so they are provided and found by these names.
// The camera and the audio utility are the real ones.
class TreesStandIn : public Component {};
class InputStandIn : public Component {};
class SceneSaveStandIn : public Component {};
class GUIControllerStandIn : public Component {
public:
    PlayerEventHandler* Player() { return GameController::LocalPlayer(); }
};

class Probe : public PlayerBehaviour {};
class CreatureProbe : public AIBehaviour {};
class WidgetProbe : public GUIBehaviour {};
class Registry : public MonoSingleton<Registry> {};
class Unused : public MonoSingleton<Unused> {};

class HubTest : public test::EngineFixture {
protected:
    // A player with a body, a head and the world camera below it.
    PlayerEventHandler& MakePlayer() {
        SceneObject& player = Make("Player");
        auto& hub = player.AddComponent<PlayerEventHandler>();
        SceneObject& body = Make("Body", &player.GetTransform());
        SceneObject& head = Make("Head", &body.GetTransform());
        Make("World Camera", &head.GetTransform()).AddComponent<Camera>();
        return hub;
    }

    // The registry only hands the database on, so any distinct object stands in for one.
    static std::shared_ptr<ItemDatabase> StandInDatabase() {
        auto owner = std::make_shared<int>(0);
        return std::shared_ptr<ItemDatabase>(owner, reinterpret_cast<ItemDatabase*>(owner.get()));
    }

    // The controller object with its configured database, built the way a scene builder
    // does: configured first, woken together at the end.
    SceneObject& MakeController(const std::shared_ptr<ItemDatabase>& items) {
        SceneObject* object = nullptr;
        engine->Build([&] {
            object = &Make("GameController");
            engine->GetServices().Provide(
                object->AddComponent<TreesStandIn>());  // as a builder hands it over
            Make("Audio", &object->GetTransform()).AddComponent<AudioUtils>();
            object->AddComponent<GameController>().m_ItemDatabase = items;
        });
        return *object;
    }
};

TEST_F(HubTest, NewPlayerHubStartsWithTheTableValues) {
    PlayerEventHandler& p = Make().AddComponent<PlayerEventHandler>();
    for (Value<float>* v : {&p.Health, &p.Stamina, &p.Thirst, &p.Hunger}) {
        EXPECT_EQ(v->Get(), 100.0f);
        EXPECT_EQ(v->GetLastValue(), 100.0f);
    }
    EXPECT_EQ(p.Defense.Get(), 0);
    EXPECT_EQ(p.MovementSpeedFactor.Get(), 1.0f);
    EXPECT_EQ(p.ScrollValue.Get(), 0.0f);
    EXPECT_TRUE(p.IsGrounded.Get());
    for (Value<bool>* v :
         {&p.ViewLocked, &p.InteractContinuously, &p.IsCloseToAnObject, &p.CanShowObjectPreview})
        EXPECT_FALSE(v->Get());
    EXPECT_EQ(p.Velocity.Get(), Vector3::Zero());
    EXPECT_EQ(p.LastSleepPosition.Get(), Vector3::Zero());
    EXPECT_EQ(p.LookDirection.Get(), Vector3::Zero());
    EXPECT_EQ(p.MovementInput.Get(), Vector2::Zero());
    EXPECT_EQ(p.LookInput.Get(), Vector2::Zero());
    for (Activity* a : {&p.Sleep, &p.Walk, &p.SelectBuildable, &p.Run, &p.Crouch, &p.Jump, &p.Aim})
        EXPECT_FALSE(a->Active());
    EXPECT_EQ(p.EquippedItem.Get(), nullptr);
    EXPECT_EQ(p.RaycastData.Get(), nullptr);
    EXPECT_TRUE(p.NearLadders.empty());
    // No tryer anywhere yet: the plain attempt succeeds, the generic ones fail.
    EXPECT_TRUE(p.InteractOnce.Try());
    EXPECT_FALSE(p.ChangeEquippedItem.Try(nullptr, true));
    EXPECT_FALSE(p.ChangeHealth.Try(HealthEventData(-10)));

    AIEventHandler& ai = Make("Wolf").AddComponent<AIEventHandler>();
    EXPECT_EQ(ai.Health.Get(), 100.0f);
    EXPECT_FALSE(ai.IsHungry.Get());
    EXPECT_EQ(ai.LastFedTime.Get(), 0.0f);
    for (Activity* a : {&ai.Patrol, &ai.Chase, &ai.Attack, &ai.RunAway}) EXPECT_FALSE(a->Active());
}

TEST_F(HubTest, ComponentsFindTheHubAboveThemOrNothing) {
    PlayerEventHandler& hub = MakePlayer();
    SceneObject& hand = *hub.GameObject().FindDescendant("Head");
    Probe& onChild = hand.AddComponent<Probe>();
    EXPECT_EQ(onChild.Player(), &hub);
    EXPECT_EQ(onChild.Entity(), &hub);

    Probe& loose = Make("Rock").AddComponent<Probe>();
    EXPECT_EQ(loose.Player(), nullptr);
    EXPECT_EQ(loose.Entity(), nullptr);

    SceneObject& wolf = Make("Wolf");
    AIEventHandler& wolfHub = wolf.AddComponent<AIEventHandler>();
    CreatureProbe& brain = Make("Brain", &wolf.GetTransform()).AddComponent<CreatureProbe>();
    EXPECT_EQ(brain.AI(), &wolfHub);
    EXPECT_EQ(brain.Entity(), &wolfHub);
    EXPECT_EQ(onChild.Player(), &hub);
}

TEST_F(HubTest, CachedRouteLooksAgainOnceTheHubIsDestroyed) {
    SceneObject& holder = Make("Holder");
    SceneObject& child = Make("Child", &holder.GetTransform());
    Probe& probe = child.AddComponent<Probe>();
    PlayerEventHandler& first = holder.AddComponent<PlayerEventHandler>();
    EXPECT_EQ(probe.Player(), &first);
    engine->Destroy(&first);
    Frames();
    EXPECT_EQ(probe.Player(), nullptr);
    PlayerEventHandler& second = child.AddComponent<PlayerEventHandler>();
    EXPECT_EQ(probe.Player(), &second);  // the one on its own object
}

TEST_F(HubTest, LocalPlayerIsLookedUpAgainAfterThePlayerIsDestroyed) {
    PlayerEventHandler& first = MakePlayer();
    EXPECT_EQ(GameController::LocalPlayer(), &first);
    engine->Destroy(&first.GameObject());
    Frames();
    EXPECT_EQ(GameController::LocalPlayer(), nullptr);
    PlayerEventHandler& second = MakePlayer();
    EXPECT_EQ(GameController::LocalPlayer(), &second);
}

TEST_F(HubTest, SetUpResolvesTheRegistryAndSurvivesSceneLoads) {
    PlayerEventHandler& player = MakePlayer();
    auto items = StandInDatabase();
    SceneObject& controllerObject = MakeController(items);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(GameController::LocalPlayer(), &player);
    ASSERT_NE(GameController::WorldCamera(), nullptr);
    EXPECT_EQ(GameController::WorldCamera()->GameObject().Name(), "World Camera");
    ASSERT_NE(GameController::Audio(), nullptr);
    EXPECT_EQ(GameController::Audio()->GameObject().Name(), "Audio");
    ASSERT_NE(engine->GetServices().Find<TreesStandIn>(), nullptr);
    EXPECT_EQ(&engine->GetServices().Find<TreesStandIn>()->GameObject(), &controllerObject);
    EXPECT_EQ(GameController::ItemDatabase(), items);
    EXPECT_EQ(&controllerObject.GetScene(), &engine->PersistentScene());
}

// A direct child named "World Camera" wins over a deeper one met earlier in child order; an
// object of that name without a camera gives no camera but does not stop the set-up.
TEST_F(HubTest, WorldCameraIsTheCameraOnTheDirectChildBeforeDeeperOnes) {
    SceneObject& player = Make("Player");
    player.AddComponent<PlayerEventHandler>();
    SceneObject& body = Make("Body", &player.GetTransform());
    Make("World Camera", &body.GetTransform()).AddComponent<Camera>();
    Camera& direct = Make("World Camera", &player.GetTransform()).AddComponent<Camera>();
    MakeController(StandInDatabase());
    EXPECT_EQ(GameController::WorldCamera(), &direct);

    engine.reset();
    engine = std::make_unique<Engine>();
    scene = &engine->CreateScene("test");
    log.Clear();
    SceneObject& bare = Make("Player");
    bare.AddComponent<PlayerEventHandler>();
    Make("World Camera", &bare.GetTransform());
    auto items = StandInDatabase();
    SceneObject& controllerObject = MakeController(items);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(GameController::WorldCamera(), nullptr);
    EXPECT_EQ(GameController::ItemDatabase(), items);
    EXPECT_EQ(&controllerObject.GetScene(), &engine->PersistentScene());
}

TEST_F(HubTest, SetUpWithoutPlayerOrWorldCameraLogsAndStopsBeforeTheDatabases) {
    struct Case {
        const char* name;
        bool player;
        std::string_view error;
    };
    for (const Case& c : {Case{"no_player", false, GameController::kNoPlayerError},
                          Case{"no_world_camera", true, GameController::kNoWorldCameraError}}) {
        SCOPED_TRACE(c.name);
        engine.reset();
        engine = std::make_unique<Engine>();
        scene = &engine->CreateScene("test");
        log.Clear();
        if (c.player) Make("Player").AddComponent<PlayerEventHandler>();
        Make("Camera Holder").AddComponent<Camera>();  // a camera elsewhere does not count
        auto items = StandInDatabase();
        SceneObject& controllerObject = MakeController(items);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_NE(GameController::ItemDatabase(), items);
        EXPECT_EQ(GameController::WorldCamera(), nullptr);
        ASSERT_NE(GameController::Audio(), nullptr);     // step 1 comes before the failure
        EXPECT_EQ(&controllerObject.GetScene(), scene);  // not kept across scene loads
    }
}

// Components are found through what they provided: the one provided is kept while it lives
// (a later one does not replace it unless provided over it), and a destroyed one reads as
// absent.
TEST_F(HubTest, ProvidedComponentsAreFoundWhileTheyLive) {
    Services& services = engine->GetServices();
    EXPECT_EQ(services.Find<InputStandIn>(), nullptr);
    auto& input = Make("Input").AddComponent<InputStandIn>();
    auto& save = Make("Save").AddComponent<SceneSaveStandIn>();
    EXPECT_TRUE(services.ProvideFirst(input));
    services.Provide(save);
    EXPECT_EQ(services.Find<InputStandIn>(), &input);
    EXPECT_EQ(services.Find<SceneSaveStandIn>(), &save);
    auto& laterInput = Make("Input 2").AddComponent<InputStandIn>();
    EXPECT_FALSE(services.ProvideFirst(laterInput));
    EXPECT_EQ(services.Find<InputStandIn>(), &input);
    engine->Destroy(&input.GameObject());
    Frames();
    EXPECT_EQ(services.Find<InputStandIn>(), nullptr);
    EXPECT_TRUE(services.ProvideFirst(laterInput));
    services.Withdraw(save);
    EXPECT_EQ(services.Find<SceneSaveStandIn>(), nullptr);
}

// The controller may be built before the player it looks for: its set-up waits until the
// whole build has woken.
TEST_F(HubTest, SetUpDoesNotDependOnTheOrderObjectsAreBuiltIn) {
    auto items = StandInDatabase();
    engine->Build([&] {
        Make("GameController").AddComponent<GameController>().m_ItemDatabase = items;
        SceneObject& player = Make("Player");
        player.AddComponent<PlayerEventHandler>();
        Make("World Camera", &player.GetTransform()).AddComponent<Camera>();
    });
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    ASSERT_NE(GameController::LocalPlayer(), nullptr);
    EXPECT_EQ(GameController::LocalPlayer()->GameObject().Name(), "Player");
    EXPECT_EQ(GameController::ItemDatabase(), items);
}

// Two engines in one process keep their own registries: the newer engine (current) sees
// only its own player, time of day and singletons, and the older one's come back with it.
TEST_F(HubTest, TwoEnginesDoNotShareRegistrations) {
    PlayerEventHandler& first = MakePlayer();
    Registry& firstRegistry = Make("Registry").AddComponent<Registry>();
    GameController::SetNormalizedTime(0.25f);
    EXPECT_EQ(GameController::LocalPlayer(), &first);
    EXPECT_EQ(Registry::Instance(), &firstRegistry);
    {
        Engine second;
        EXPECT_EQ(GameController::LocalPlayer(), nullptr);
        EXPECT_EQ(Registry::Instance(), nullptr);
        EXPECT_EQ(GameController::NormalizedTime(), 0.0f);
        SceneObject& other = second.CreateScene("other").CreateObject("Player");
        PlayerEventHandler& secondPlayer = other.AddComponent<PlayerEventHandler>();
        EXPECT_EQ(GameController::LocalPlayer(), &secondPlayer);
    }
    EXPECT_EQ(GameController::LocalPlayer(), &first);
    EXPECT_EQ(Registry::Instance(), &firstRegistry);
    EXPECT_EQ(GameController::NormalizedTime(), 0.25f);
}

TEST_F(HubTest, SingletonIsFoundLazilyAndNeverCreated) {
    EXPECT_EQ(Unused::Instance(), nullptr);
    EXPECT_EQ(engine->FindObjectOfType<Unused>(true), nullptr);

    Registry& r = Make("Registry").AddComponent<Registry>();
    EXPECT_EQ(Registry::Instance(), &r);
    engine->Destroy(&r.GameObject());
    Frames();
    EXPECT_EQ(Registry::Instance(), nullptr);
}

TEST_F(HubTest, InterfaceComponentsReachThePlayerThroughTheirController) {
    PlayerEventHandler& player = MakePlayer();
    SceneObject& canvas = Make("Canvas");
    WidgetProbe& loose = Make("Loose").AddComponent<WidgetProbe>();
    EXPECT_EQ(loose.Controller<GUIControllerStandIn>(), nullptr);
    EXPECT_EQ(loose.Player<GUIControllerStandIn>(),
              nullptr);  // no controller: empty, even though a player exists

    auto& controller = canvas.AddComponent<GUIControllerStandIn>();
    WidgetProbe& widget = Make("Slot", &canvas.GetTransform()).AddComponent<WidgetProbe>();
    EXPECT_EQ(widget.Controller<GUIControllerStandIn>(), &controller);
    EXPECT_EQ(widget.Player<GUIControllerStandIn>(), &player);
}

TEST(ET, InventoryStatesAreThirtyTwoBitNumbersWithNoFive) {
    static_assert(sizeof(ET::InventoryState) == 4);
    static_assert(sizeof(ET::FireMode) == 4);
    EXPECT_EQ(static_cast<int32_t>(ET::InventoryState::Anvil), 4);
    EXPECT_EQ(static_cast<int32_t>(ET::InventoryState::Campfire), 6);
    const auto five = static_cast<ET::InventoryState>(5);
    for (auto named : {ET::InventoryState::Closed, ET::InventoryState::Normal, ET::InventoryState::Loot,
                       ET::InventoryState::Furnace, ET::InventoryState::Anvil, ET::InventoryState::Campfire})
        EXPECT_NE(five, named);
    Value<ET::InventoryState> state(ET::InventoryState::Closed);
    state.Set(five);
    EXPECT_FALSE(state.Is(ET::InventoryState::Campfire));
    EXPECT_EQ(static_cast<int32_t>(state.Get()), 5);
}

}  // namespace
}  // namespace cw

namespace cw {
namespace {

TEST_F(HubTest, ValueOfAHandleTreatsADestroyedObjectAsEmpty) {
    PlayerEventHandler& hub = Make("Player").AddComponent<PlayerEventHandler>();
    Value<Handle<EntityEventHandler>> target{Handle<EntityEventHandler>()};
    int calls = 0;
    auto count = [&] { ++calls; };
    target.AddChangeListener(Value<Handle<EntityEventHandler>>::Listener::Bind(count));
    target.Set(Handle<EntityEventHandler>(&hub));
    target.Set(Handle<EntityEventHandler>(&hub));  // the same object: no change
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(target.Is(Handle<EntityEventHandler>(&hub)));

    engine->Destroy(&hub.GameObject());
    Frames();
    EXPECT_FALSE(target.Is(Handle<EntityEventHandler>()));  // gone, so empty, so equal to nothing
    target.Set(Handle<EntityEventHandler>());               // from (destroyed) empty: a change
    EXPECT_EQ(calls, 2);
}

// A hub listener that fails is a component like any other: its failure is logged once with
// its type and object, and the hub's other listeners still hear the message.
class FailingListener : public PlayerBehaviour {
public:
    void On_Death() { throw std::runtime_error("no death screen"); }
};
class CountingListener : public PlayerBehaviour {
public:
    void On_Death() { ++deaths; }
    int deaths = 0;
};

class FailingHub : public test::EngineFixture {};

TEST_F(FailingHub, AFailingHubListenerIsLoggedOnceWithItsComponentAndTheOthersStillHear) {
    SceneObject& player = Make("Player");
    PlayerEventHandler& hub = player.AddComponent<PlayerEventHandler>();
    FailingListener& failing = player.AddComponent<FailingListener>();
    CountingListener& counting = player.AddComponent<CountingListener>();
    hub.Death.AddListener(Message<>::Listener::Bind<&FailingListener::On_Death>(&failing));
    hub.Death.AddListener(Message<>::Listener::Bind<&CountingListener::On_Death>(&counting));
    hub.Death.Send();
    hub.Death.Send();
    EXPECT_EQ(counting.deaths, 2);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, FailedCallMessage(&failing, CallPhase::HubCall, "no death screen"));
    EXPECT_EQ(log.Entries()[0].context, "Player");
}

}  // namespace
}  // namespace cw
