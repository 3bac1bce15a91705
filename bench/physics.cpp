// Physics and navigation through the engine's API, each beside the same work done directly
// on Bullet in the same run: ray casts and sphere overlaps against 500 boxes on a floor (the
// *_Overhead benchmarks time both in one loop and report engine / Bullet as `ratio`), one
// move of the character mover, one crowd update of 100 navigation agents, and on a 256 m
// terrain a whole navigation mesh build beside the tile rebuild one placed building piece
// causes (*_WholeVsTiles times both in one loop and reports whole / tiles as `ratio`).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/Bullet.h"
#include "engine/scene/Engine.h"
#include "engine/terrain/Terrain.h"

namespace {

using namespace cw;

// Builds a seeded world, then times engine calls on it, with the Bullet or whole-build counterpart
// beside them where there is one. BoxWorld and NavWorld each own an Engine and finish all setup in
// their constructors, so the timed loops hold only the work under test. The Bullet functions query
// the collision world inside the engine's own PhysicsWorld, so both sides search the same shapes.
// Where both sides share a loop, clock readings around each half add up into two totals, and the
// counters come from those totals after the loop.
constexpr int kBoxes = 500;
// The length of the three query vectors in BoxWorld. Overhead passes indices from 0 up to this
// count without wrapping, so the vectors must hold at least this many entries.
constexpr int kQueries = 256;

// The fixed seed gives every benchmark that builds a BoxWorld the same boxes and queries. Adding,
// removing or moving a Random call shifts all later draws, so timings from before and after such a
// change don't compare.
struct BoxWorld {
    Engine engine;
    PhysicsWorld* world = nullptr;
    std::vector<Vector3> origins, directions, centres;

    BoxWorld() {
        Log::SetConsoleEnabled(false);
        Random::InitState(42);
        Scene& scene = engine.CreateScene("bench");
        world = &engine.AddSystem<PhysicsWorld>();
        auto& floor = scene.CreateObject("Floor").AddComponent<BoxCollider>();
        floor.SetSize({200, 1, 200});
        // The floor is 1 m thick, so a centre at y = -0.5 puts its top at y = 0. The lowest boxes,
        // 1 m tall and centred at 0.5, then stand exactly on it.
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        for (int i = 0; i < kBoxes; ++i) {
            SceneObject& o = scene.CreateObject("Box");
            o.GetTransform().SetPosition(
                {Random::Range(-90.0f, 90.0f), Random::Range(0.5f, 5.0f), Random::Range(-90.0f, 90.0f)});
            o.GetTransform().SetRotation(Quaternion::Euler(0, Random::Range(0.0f, 360.0f), 0));
            o.AddComponent<BoxCollider>().SetSize({Random::Range(0.5f, 3.0f), 1, Random::Range(0.5f, 3.0f)});
        }
        for (int i = 0; i < kQueries; ++i) {
            origins.push_back({Random::Range(-90.0f, 90.0f), 1.5f, Random::Range(-90.0f, 90.0f)});
            // The small vertical range leans rays downwards, so they can end on a box, on the
            // floor or nowhere. For example (1, -0.3, 0) drops about 0.29 m per metre once
            // normalised and reaches the floor from 1.5 m up after about 5.2 m.
            directions.push_back(
                Vector3(Random::Range(-1.0f, 1.0f), Random::Range(-0.3f, 0.1f), Random::Range(-1.0f, 1.0f))
                    .Normalized());
            // With the radius of 3 used below, a sphere centred at y = 1 reaches down to y = -2,
            // so it overlaps the floor as well as any boxes near it.
            centres.push_back({Random::Range(-90.0f, 90.0f), 1.0f, Random::Range(-90.0f, 90.0f)});
        }
        // Stepping and syncing come last, after all objects are placed. The plain Bullet functions
        // read the collision world as it stands and do nothing to bring it up to date.
        engine.StepFrames(2, 0.02f);
        world->SyncTransforms();
    }
};

// The plain Bullet equivalents of the engine's queries.
bool BulletRay(btCollisionWorld& w, const Vector3& o, const Vector3& d, float length) {
    // Bullet takes two end points instead of a direction and a length. Since d is normalised, o +
    // d * 50 lies 50 m away. The callback keeps the closest hit, not a list of all hits.
    const btVector3 from = detail::ToBt(o), to = detail::ToBt(o + d * length);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    w.rayTest(from, to, cb);
    return cb.hasHit();
}

// Gathers each overlapping object once. Bullet reports contact points, and one box can yield
// several, so the linear search drops repeats; result lists are short enough for that. The list
// belongs to the caller, and out must be set before the test runs.
struct CollectAll : btCollisionWorld::ContactResultCallback {
    std::vector<const btCollisionObject*>* out;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // A positive distance means a gap between the shapes: 0.01 is skipped, while 0 (touching)
        // and -0.2 (overlapping) are kept.
        if (cp.getDistance() > 0) return 0;
        const btCollisionObject* o = b->getCollisionObject();
        for (const auto* seen : *out)
            if (seen == o) return 0;
        out->push_back(o);
        return 0;
    }
};

size_t BulletOverlap(btCollisionWorld& w, const Vector3& c, float r,
                     std::vector<const btCollisionObject*>& out) {
    // Clearing keeps the capacity, so once the list has grown to its largest result later queries
    // need no allocation for it.
    out.clear();
    btSphereShape sphere(r);
    // The probe lives on the stack and is never added to the world; contactTest only compares it
    // with the objects there. The shape is declared first because the probe keeps a pointer to it.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), detail::ToBt(c)));
    CollectAll cb;
    cb.out = &out;
    w.contactTest(&probe, cb);
    return out.size();
}

void BM_Raycast_Engine(benchmark::State& state) {
    BoxWorld b;
    size_t i = 0;
    for (auto _ : state) {
        RaycastHit hit;
        // The remainder cycles through the prepared rays, so iteration 256 casts ray 0 again and
        // the figure averages over many directions and distances.
        benchmark::DoNotOptimize(
            Physics::Raycast(b.origins[i % kQueries], b.directions[i % kQueries], hit, 50));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Raycast_Bullet(benchmark::State& state) {
    BoxWorld b;
    btCollisionWorld& w = b.world->GetImpl().world;
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BulletRay(w, b.origins[i % kQueries], b.directions[i % kQueries], 50));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_OverlapSphere_Engine(benchmark::State& state) {
    BoxWorld b;
    // Kept outside the loop so that its storage can carry over from one query to the next.
    std::vector<Collider*> found;
    size_t i = 0;
    for (auto _ : state) {
        Physics::OverlapSphereNonAlloc(b.centres[i % kQueries], 3, found);
        benchmark::DoNotOptimize(found.size());
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_OverlapSphere_Bullet(benchmark::State& state) {
    BoxWorld b;
    btCollisionWorld& w = b.world->GetImpl().world;
    std::vector<const btCollisionObject*> found;
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BulletOverlap(w, b.centres[i % kQueries], 3, found));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

// Engine and Bullet in alternating batches of the same queries; `ratio` = engine / Bullet.
template <class EngineFn, class BulletFn>
void Overhead(benchmark::State& state, EngineFn engineFn, BulletFn bulletFn) {
    using Clock = std::chrono::steady_clock;
    // Each pass runs a full batch per side, which spreads the cost of reading the clock over 256
    // queries. Timing single queries would add that cost to both sides and pull the ratio towards
    // 1. The benchmark's own time column covers both batches together.
    double engineNs = 0, bulletNs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kQueries; ++i) engineFn(i);
        const auto t1 = Clock::now();
        for (int i = 0; i < kQueries; ++i) bulletFn(i);
        const auto t2 = Clock::now();
        engineNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        bulletNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    // Queries per side: 1000 iterations make 256,000, so a total of 76.8 million ns is reported as
    // 300 ns per query. The ratio uses the raw totals because n would cancel out.
    const double n = static_cast<double>(state.iterations()) * kQueries;
    state.counters["engine_ns"] = engineNs / n;
    state.counters["bullet_ns"] = bulletNs / n;
    state.counters["ratio"] = bulletNs > 0 ? engineNs / bulletNs : 0;
}

void BM_Raycast_Overhead(benchmark::State& state) {
    BoxWorld b;
    btCollisionWorld& w = b.world->GetImpl().world;
    Overhead(
        state,
        [&](int i) {
            RaycastHit hit;
            benchmark::DoNotOptimize(Physics::Raycast(b.origins[static_cast<size_t>(i)],
                                                      b.directions[static_cast<size_t>(i)], hit, 50));
        },
        [&](int i) {
            benchmark::DoNotOptimize(
                BulletRay(w, b.origins[static_cast<size_t>(i)], b.directions[static_cast<size_t>(i)], 50));
        });
}

void BM_OverlapSphere_Overhead(benchmark::State& state) {
    BoxWorld b;
    btCollisionWorld& w = b.world->GetImpl().world;
    std::vector<Collider*> found;
    std::vector<const btCollisionObject*> raw;
    Overhead(
        state,
        [&](int i) {
            Physics::OverlapSphereNonAlloc(b.centres[static_cast<size_t>(i)], 3, found);
            benchmark::DoNotOptimize(found.size());
        },
        [&](int i) {
            benchmark::DoNotOptimize(BulletOverlap(w, b.centres[static_cast<size_t>(i)], 3, raw));
        });
}

// One Move of the mover walking across the box field (it slides along what it meets).
void BM_CharacterMove(benchmark::State& state) {
    BoxWorld b;
    SceneObject& player = b.engine.ActiveScene().CreateObject("Player");
    player.GetTransform().SetPosition({0, 0.05f, 0});
    auto& cc = player.AddComponent<CharacterController>();
    cc.SetCenter({0, 1, 0});
    // Settles the mover before timing: it starts 0.05 m above the floor and is pushed down 0.1 m,
    // so the first timed move doesn't begin with a drop.
    cc.Move({0, -0.1f, 0});
    int i = 0;
    for (auto _ : state) {
        // The heading turns 0.01 radians per move of 0.07 m, so an unobstructed path is a circle
        // of 7 m radius, closed after about 628 moves. The small downward part keeps pressing the
        // mover onto the floor.
        const float a = static_cast<float>(i++) * 0.01f;
        benchmark::DoNotOptimize(cc.Move({std::sin(a) * 0.07f, -0.0167f, std::cos(a) * 0.07f}));
    }
    state.SetItemsProcessed(state.iterations());
}

// One crowd update of 100 agents walking to random points on a 100 x 100 m terrain.
void BM_Agents100_OneFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Random::InitState(7);
    Engine engine;
    Scene& scene = engine.CreateScene("bench");
    engine.AddSystem<PhysicsWorld>();
    NavMeshBuildSettings settings;
    settings.cellSize = 0.3f;
    auto& nav = engine.AddSystem<NavigationSystem>(settings);
    SceneObject& ground = scene.CreateObject("Terrain");
    // Shifted by half its size, so the terrain spans -50 to 50 on both axes. Agents and targets
    // stay within 45, which leaves 5 m to the edge.
    ground.GetTransform().SetPosition({-50, 0, -50});
    auto& terrain = ground.AddComponent<Terrain>();
    terrain.Data().SetHeightmapResolution(33);
    terrain.Data().SetSize({100, 10, 100});
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 100; ++i) {
        SceneObject& o = scene.CreateObject("Agent");
        o.GetTransform().SetPosition({Random::Range(-45.0f, 45.0f), 0, Random::Range(-45.0f, 45.0f)});
        agents.push_back(&o.AddComponent<NavMeshAgent>());
    }
    // Destinations are set only after the agents have been through one step, and another step
    // follows so that the first frame with 100 new requests stays out of the measurement.
    engine.Step(1.0f / 60);
    for (NavMeshAgent* a : agents)
        a->SetDestination({Random::Range(-45.0f, 45.0f), 0, Random::Range(-45.0f, 45.0f)});
    engine.Step(1.0f / 60);
    int frame = 0;
    for (auto _ : state) {
        // Called directly instead of through engine.Step, so component updates and physics are not
        // part of the time.
        nav.PostUpdate();
        if (++frame % 600 == 0) {  // keep them walking
            // Agents that had all arrived would make later updates cheaper, so every 600th update
            // hands out new targets with the timer stopped.
            state.PauseTiming();
            for (NavMeshAgent* a : agents)
                a->SetDestination({Random::Range(-45.0f, 45.0f), 0, Random::Range(-45.0f, 45.0f)});
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * 100);
}

// A 256 x 256 m hilly terrain (8 x 8 tiles of 32 m) with 200 obstacle boxes, and one more
// box in the middle of a tile that is switched on and off: each switch rebuilds that tile.
struct NavWorld {
    Engine engine;
    // Both pointers refer to objects held by engine and are usable only as long as this struct
    // lives.
    NavigationSystem* nav = nullptr;
    BoxCollider* piece = nullptr;

    NavWorld() {
        Log::SetConsoleEnabled(false);
        Random::InitState(11);
        Scene& scene = engine.CreateScene("bench");
        engine.AddSystem<PhysicsWorld>();
        nav = &engine.AddSystem<NavigationSystem>();  // the game's settings
        SceneObject& ground = scene.CreateObject("Terrain");
        ground.GetTransform().SetPosition({-128, 0, -128});
        auto& terrain = ground.AddComponent<Terrain>();
        // 129 samples per side make 128 intervals, so over 256 m the heights are 2 m apart.
        constexpr int n = 129;
        terrain.Data().SetHeightmapResolution(n);
        terrain.Data().SetSize({256, 20, 256});
        // Stored row by row with x running fastest: sample x = 3, z = 2 goes to index 2 * 129 + 3
        // = 261. The waves keep the values between 0.02 and 0.08, so none falls below zero.
        std::vector<float> heights(n * n);
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x)
                heights[static_cast<size_t>(z * n + x)] = 0.05f + 0.03f *
                                                                      std::sin(static_cast<float>(x) * 0.2f) *
                                                                      std::cos(static_cast<float>(z) * 0.15f);
        terrain.Data().SetHeights(heights);
        for (int i = 0; i < 200; ++i) {
            SceneObject& o = scene.CreateObject("Rock");
            o.GetTransform().SetPosition({Random::Range(-120.0f, 120.0f), 1, Random::Range(-120.0f, 120.0f)});
            o.GetTransform().SetRotation(Quaternion::Euler(0, Random::Range(0.0f, 360.0f), 0));
            auto& box = o.AddComponent<BoxCollider>();
            box.SetSize({Random::Range(1.0f, 4.0f), 4, Random::Range(1.0f, 4.0f)});
            box.SetNavigationObstacle(true);
        }
        SceneObject& o = scene.CreateObject("Piece");
        o.GetTransform().SetPosition({16, 1, 16});  // the middle of tile (4, 4)
        piece = &o.AddComponent<BoxCollider>();
        // The piece covers 14.5 to 17.5 on both axes, far from the tile's borders at 0 and 32, so
        // its footprint touches no neighbouring tile.
        piece->SetSize({3, 4, 3});
        piece->SetNavigationObstacle(true);
        engine.Step(1.0f / 60);
        // Building here leaves a finished mesh before any timing starts, so the first TogglePiece
        // has only the piece's change to catch up with.
        nav->Build();
    }
    /// Places or removes the piece and lets the mesh catch up.
    void TogglePiece() {
        // Flipping the state makes every call a real change, so timed runs alternate between
        // rebuilding with the piece and without it. EnsureBuilt then does the work inside this
        // call instead of leaving it to a later frame.
        piece->SetEnabled(!piece->Enabled());
        nav->EnsureBuilt();
    }
};

void BM_NavMesh256_WholeBuild(benchmark::State& state) {
    NavWorld w;
    for (auto _ : state) benchmark::DoNotOptimize(w.nav->Build());
    // Read after the loop, so the counters describe the last build only.
    state.counters["tiles"] = w.nav->LastRebuiltTileCount();
    state.counters["polygons"] = w.nav->PolygonCount();
}

void BM_NavMesh256_OnePieceTiles(benchmark::State& state) {
    NavWorld w;
    for (auto _ : state) w.TogglePiece();
    state.counters["tiles"] = w.nav->LastRebuiltTileCount();
    // This count includes the build in NavWorld's constructor. If it grows with the number of
    // iterations, toggles are causing whole builds and the timing no longer describes a tile
    // rebuild.
    state.counters["whole_builds"] = w.nav->WholeBuildCount();
}

// The per-frame check when something moved but no obstacle changed (agents walking).
void BM_NavMesh256_FrameCheck(benchmark::State& state) {
    NavWorld w;
    // The walker has no collider, so moving it changes a transform but no obstacle.
    Transform& walker = w.engine.ActiveScene().CreateObject("Walker").GetTransform();
    float x = 0;
    for (auto _ : state) {
        walker.SetPosition({x += 0.01f, 1, 0});
        w.nav->EnsureBuilt();
    }
    // A count that rises with the iterations would mean that mere walking triggers builds.
    state.counters["builds"] = w.nav->BuildCount();
}

void BM_NavMesh256_WholeVsTiles(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    NavWorld w;
    double wholeNs = 0, tilesNs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(w.nav->Build());
        const auto t1 = Clock::now();
        // The whole build just before leaves the mesh current, so this half pays only for the
        // piece's change.
        w.TogglePiece();
        const auto t2 = Clock::now();
        wholeNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        tilesNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    // Totals are in nanoseconds; dividing by 1e6 gives milliseconds per pass.
    state.counters["whole_ms"] = wholeNs / n / 1e6;
    state.counters["tiles_ms"] = tilesNs / n / 1e6;
    state.counters["ratio"] = tilesNs > 0 ? wholeNs / tilesNs : 0;
}

BENCHMARK(BM_Raycast_Engine);
BENCHMARK(BM_Raycast_Bullet);
BENCHMARK(BM_Raycast_Overhead);
BENCHMARK(BM_OverlapSphere_Engine);
BENCHMARK(BM_OverlapSphere_Bullet);
BENCHMARK(BM_OverlapSphere_Overhead);
BENCHMARK(BM_CharacterMove);
BENCHMARK(BM_Agents100_OneFrame);
BENCHMARK(BM_NavMesh256_WholeBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavMesh256_OnePieceTiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavMesh256_WholeVsTiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavMesh256_FrameCheck);

}  // namespace

BENCHMARK_MAIN();
