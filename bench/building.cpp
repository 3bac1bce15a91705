// Building at scale, with the shipped pieces. BM_PreviewFrame: one frame of the placement
// engine (socket search, placement check, colouring) with a wall preview aimed at the middle
// of a square of N foundations around the builder (10, 100, 1,000); only the pieces within
// the build range are searched, so the time should follow those, not N (goal: at most 0.2 ms
// at 1,000). BM_TowerCollapse: a tower of 1,000 walls on one foundation, each standing on the
// one below, destroyed from its foundation in one step (goal: at most 5 ms).

#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "content/building/PieceBuilders.h"
#include "content/building/PieceCatalogue.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "game/building/BuildingHelpers.h"
#include "game/building/BuildingHolder.h"
#include "game/building/BuildingPiece.h"
#include "game/building/PieceTemplates.h"
#include "game/core/EntityEventHandler.h"
#include "game/core/GameController.h"
#include "game/core/PlayerEventHandler.h"

namespace {

using namespace cw;

struct Site {
    Site() {
        Log::SetConsoleEnabled(false);
        scene = &engine.CreateScene("bench");
        engine.AddSystem<PhysicsWorld>();
        CatalogueReport report;
        catalogue = LoadPieceCatalogue(ShippedPieceCataloguePath(), report, nullptr);
        RegisterPieceTemplates(engine, *catalogue);
        SceneObject& floor = scene->CreateObject("Floor");
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({4000, 1, 4000});
        buildings = &scene->CreateObject("Buildings");
        holder = &buildings->AddComponent<BuildingHolder>();
        templates = &scene->CreateObject("Templates").AddComponent<PieceTemplates>();
        // As in the game: the builder is the player's world camera, both kept by the scene
        // registry, so that neither is looked for among every scene object each frame.
        SceneObject& player = scene->CreateObject("Player");
        player.AddComponent<PlayerEventHandler>().CanShowObjectPreview.Set(true);
        builder = &scene->CreateObject(std::string(GameController::kWorldCameraName), &player.GetTransform());
        builder->AddComponent<Camera>();
        scene->CreateObject("Game Controller").AddComponent<GameController>();
        helpers.m_BuildingPieceMask = BuildingPieceMask();
        helpers.m_FreePlacementMask = FreePlacementMask();
        helpers.m_BuildRange = 8;
        helpers.buildingsParent = buildings;
        helpers.Initialize(builder->GetTransform());
        engine.Step(1.0f / 60);
    }
    BuildingPiece* Put(const char* name, const Vector3& at) {
        return helpers.PlacePiece(templates->Find(name)->GameObject(), at, Quaternion::Identity());
    }

    Engine engine;
    Scene* scene = nullptr;
    std::shared_ptr<PieceCatalogue> catalogue;
    SceneObject* buildings = nullptr;
    BuildingHolder* holder = nullptr;
    PieceTemplates* templates = nullptr;
    SceneObject* builder = nullptr;
    BuildingHelpers helpers;
};

void BM_PreviewFrame(benchmark::State& state) {
    Site site;
    const int n = static_cast<int>(state.range(0));
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    for (int i = 0; i < n; ++i) {
        const float x = static_cast<float>(i % side - side / 2) * 3,
                    z = static_cast<float>(i / side - side / 2) * 3;
        site.Put("Wooden Foundation", {x, 0, z});
    }
    site.engine.Step(1.0f / 60);
    Transform& eye = site.builder->GetTransform();
    eye.SetPosition({0.2f, 1.7f, -2.5f});
    eye.LookAt({1.5f, 0.5f, 0});
    site.helpers.SpawnPreview(site.templates->Find("Wooden Wall")->GameObject());
    for (auto _ : state) {
        site.helpers.SetHasSocket(false);
        site.helpers.LookForSnaps();
        site.helpers.ManagePreview();
        benchmark::DoNotOptimize(site.helpers.PlacementAllowed());
    }
    state.counters["snapped"] = site.helpers.HasSocket() ? 1 : 0;
}
BENCHMARK(BM_PreviewFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_TowerCollapse(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto site = std::make_unique<Site>();
        BuildingPiece* foundation = site->Put("Wooden Foundation", {0, 0, 0});
        for (int i = 0; i < n; ++i) site->Put("Wooden Wall", {0, 0.5f + 3.0f * static_cast<float>(i), 0});
        site->engine.Step(1.0f / 60);  // the vitals answer from their first frame on
        const size_t before = site->holder->Pieces().size();
        state.ResumeTiming();
        foundation->Hub()->ChangeHealth.Try(HealthEventData(-std::numeric_limits<float>::infinity()));
        state.PauseTiming();
        state.counters["fallen"] = static_cast<double>(before - site->holder->Pieces().size());
        site.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TowerCollapse)->Arg(1000)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
