/*
 * Assembles creatures for tests that need more than scripted actions. A CreatureSpec carries the
 * lists and tuning values, and Creature() turns it into a scene object with its components,
 * settings and brain. Player() makes the object that the creature's senses look for; the layer
 * constants tie it to the masks set in Creature(). The static helpers then read the live brain,
 * and PlaysOf() reads the play requests kept by the audio backend that the constructor fetched.
 * Tests lay the ground first, build the objects and then step frames.
 */
#pragma once
// Creatures with real actions, senses and a navigation agent on the flat 40 x 40 m test
// ground, and a stand-in player: an object tagged "Player" with the player hub and a
// capsule on its own layer (so it never blocks its own sight line).

#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/ai/AIBrain.h"
#include "game/ai/AISettings.h"
#include "game/ai/Attack.h"
#include "game/ai/AvoidPlayer.h"
#include "game/ai/Chase.h"
#include "game/ai/Eat.h"
#include "game/ai/FindFood.h"
#include "game/ai/Flee.h"
#include "game/ai/KillPlayer.h"
#include "game/ai/Patrol.h"
#include "game/ai/SatisfyHunger.h"
#include "game/core/AIEventHandler.h"
#include "game/core/PlayerEventHandler.h"
#include "tests/engine/navigation/NavigationFixture.h"

namespace cw::test {

// Creature() looks for targets on this layer and for obstacles on layer 0. Creatures have a layer
// in neither mask, so they are not picked up as targets and do not block a view.
inline constexpr int kPlayerLayer = 8;
inline constexpr int kCreatureLayer = 9;

/// What a test creature is given.
struct CreatureSpec {
    // Tests fill this struct by position, as in {actions, goals, fallback, 8}, so the order of the
    // first four fields must stay as it is.
    std::vector<std::shared_ptr<Action>> actions;
    std::vector<std::shared_ptr<Goal>> goals;
    std::shared_ptr<Action> fallback = nullptr;
    // Cut to a whole number when it is applied: 8.7 would act as 8.
    float viewRadius = 12;
    // Must be above zero for a creature that is meant to see; with 0 it tracks nobody.
    float searchDelay = 0.2f;
    // So long that hunger stays away unless a test sets a shorter time.
    float hungerTime = 1e6f;
    float stoppingDistance = 1.2f;
    const char* name = "Creature";
};

// Changes the given goal and hands the same pointer back, so the call can stand inside an
// initialiser list. x is the low end of the range, y the high end.
inline std::shared_ptr<Goal> GoalWithRange(std::shared_ptr<Goal> goal, float x, float y) {
    goal->m_PriorityRange = {x, y};
    return goal;
}

class CreatureTest : public NavigationTest {
protected:
    // The audio system has to be added before its recording can be fetched, so this happens before
    // any creature gets an AudioSource.
    CreatureTest() { recording = engine->AddSystem<AudioSystem>().Recording(); }

    SceneObject& Player(const Vector3& at) {
        SceneObject& o = Make("Player");
        o.SetTag("Player");
        o.SetLayer(kPlayerLayer);
        o.GetTransform().SetPosition(at);
        o.AddComponent<PlayerEventHandler>();
        auto& capsule = o.AddComponent<CapsuleCollider>();
        // The capsule's centre lies 1 m above the pivot: a player placed at y = 1 has it at y = 2.
        capsule.SetCenter({0, 1, 0});
        return o;
    }

    static std::shared_ptr<AnimatorController> Controller() {
        auto c = std::make_shared<AnimatorController>();
        // These names must match the ones the actions and the movement set. A missing parameter
        // logs an error, and movement then leaves its speed and state unchanged.
        c->AddBool("Walk").AddBool("Run").AddBool("Eat").AddTrigger("Attack");
        c->AddLayer("Base").AddState("Idle", 1);
        return c;
    }

    // Takes the spec by value because its lists are moved into the brain; a caller that passes a
    // named spec keeps its own.
    AIBrain& Creature(const Vector3& at, float yaw, CreatureSpec spec) {
        // Carries the object out of the callback, which therefore has to run before Build returns;
        // the lookup at the end would otherwise go through null.
        SceneObject* made = nullptr;
        engine->Build([&] {
            SceneObject& o = Make(spec.name);
            o.SetLayer(kCreatureLayer);
            o.GetTransform().SetPosition(at);
            o.GetTransform().SetEulerAngles({0, yaw, 0});
            o.AddComponent<AIEventHandler>();
            NavMeshAgent& agent = o.AddComponent<NavMeshAgent>();
            agent.SetStoppingDistance(spec.stoppingDistance);
            agent.SetAcceleration(20);
            o.AddComponent<Animator>(Controller());
            o.AddComponent<AudioSource>();
            AISettings& s = o.AddComponent<AISettings>();
            s.m_Movement.m_WalkSpeed = 2;
            s.m_Movement.m_RunSpeed = 5;
            s.m_Detection.m_TargetSearchDelay = spec.searchDelay;
            s.m_Detection.m_ViewRadius = static_cast<int>(spec.viewRadius);
            s.m_Detection.m_SpotMask = Layers::Bit(kPlayerLayer);
            s.m_Detection.m_ObstacleMask = Layers::Bit(0);
            s.m_Vitals.m_HungerRegenerationTime = spec.hungerTime;
            // The AudioSource must already be on the object here, as the pointer is looked up once
            // and stored.
            s.m_AudioSource = o.GetComponent<AudioSource>();
            AIBrain& brain = o.AddComponent<AIBrain>();
            brain.m_AvailableActions = std::move(spec.actions);
            brain.m_AvailableGoals = std::move(spec.goals);
            brain.m_Fallback = std::move(spec.fallback);
            // Both intervals are fixed at half a second for creatures made here, so goal changes
            // and interruptions can lag by about that much.
            brain.m_MinPlanInterval = 0.5f;
            brain.m_MinGoalPriorityCheckInterval = 0.5f;
            made = &o;
        });
        return *made->GetComponent<AIBrain>();
    }

    // Returns the first available action of type T, otherwise the fallback. If neither is a T the
    // reference cast throws std::bad_cast, and without a matching action the brain must have a
    // fallback. Call it after a frame to get the running copy instead of the template.
    template <class T>
    static T& Running(const AIBrain& brain) {
        for (const auto& a : brain.AvailableActions())
            if (auto* t = dynamic_cast<T*>(a.get())) return *t;
        return dynamic_cast<T&>(*brain.Fallback());
    }
    static AISettings& Settings(const AIBrain& brain) {
        return *brain.GameObject().GetComponent<AISettings>();
    }
    // The full 3D distance between the pivots, so a difference in height counts as well.
    static float Distance(const AIBrain& brain, const SceneObject& other) {
        return Vector3::Distance(brain.GetTransform().Position(), other.GetTransform().Position());
    }
    // A patrol that relies on generated points instead of tagged ones, with short waits of 0.5 to
    // 1 s so that it keeps moving in a short test.
    static std::shared_ptr<Patrol> GeneratedPatrol(int points = 3, int radius = 6) {
        auto patrol = std::make_shared<Patrol>();
        patrol->m_PointAmount = points;
        patrol->m_PointMaxRadius = radius;
        patrol->m_WaitTime = {0.5f, 1};
        return patrol;
    }
    static AudioClipPtr Clip(const std::string& name) {
        return AudioClip::Create(name, std::vector<float>(100, 0.1f), 1000);
    }
    // Counts by clip name, so clips that a test wants to tell apart need different names. Requests
    // from earlier in the test count too unless they were cleared.
    int PlaysOf(const std::string& clip) const {
        int n = 0;
        for (const PlayRequest& r : recording->Requests()) n += r.clip->Name() == clip;
        return n;
    }

    RecordingAudioBackend* recording = nullptr;
};

}  // namespace cw::test
