#pragma once
// The level at scale, built the way the game builds it: the player; creatures of the four
// kinds cloned from their templates at points of the navigation mesh, as the spawners do;
// a base of foundations and stacked walls placed through the builder's preview and
// placement check (foundations by the "place" command, walls on free sockets); mineable
// trees on the terrain; burning campfires filled through their slots; arrows in flight,
// launched with the bow's own launch and topped up between frames; and a bot that walks the
// player around the base. `Frame` steps one frame and keeps the scene going.
//
// Header-only on purpose: the stress benchmark, the soak program and the short soak test
// each include it.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "content/InstallGame.h"
#include "content/ai/CreatureBody.h"
#include "content/ai/CreatureTemplates.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/CommandRegistry.h"
#include "engine/input/VirtualInputDevice.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/ai/CannibalSpawner.h"
#include "game/building/BuildingHelpers.h"
#include "game/building/BuildingHolder.h"
#include "game/building/BuildingPiece.h"
#include "game/building/PieceTemplates.h"
#include "game/building/PlayerBuilder.h"
#include "game/building/Socket.h"
#include "game/core/GameController.h"
#include "game/core/PlayerEventHandler.h"
#include "game/equipment/FPBow.h"
#include "game/equipment/ShaftedProjectile.h"
#include "game/gathering/TreeManager.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemDatabase.h"
#include "game/stations/SmeltingStation.h"
#include "tests/support/InventoryValidator.h"

namespace cw::test {

struct StressCounts {
    int creatures = 100;
    int pieces = 1000;
    int trees = 500;
    int stations = 10;
    int arrows = 50;
    /// Game seconds a frame steps (the soak runs faster with longer frames).
    float frame = 1.0f / 60;
};

class StressScene {
public:
    static constexpr const char* kFoundation = "Wooden Foundation";
    static constexpr const char* kWall = "Wooden Wall";
    static constexpr const char* kArrowTemplate = "Arrow Projectile";

    /// Builds the scene on the store already set as Prefs(). `problems` lists what could
    /// not be built (empty when everything stands as asked).
    explicit StressScene(uint32_t seed, const StressCounts& counts = {}) : m_counts(counts), m_random(seed) {
        Log::SetConsoleEnabled(false);
        Random::InitState(seed);
        engine = std::make_unique<Engine>();
        game = InstallGame(*engine, Setup(counts));
        if (!game->Ok() || !engine->LoadSceneNow(kGameSceneName)) {
            problems.push_back("the game could not start: " + game->Errors());
            return;
        }
        engine->StepFrames(2, m_counts.frame);
        player = GameController::LocalPlayer();
        if (!player) {
            problems.push_back("no player");
            return;
        }
        // The scene holds its own creatures, not the level's placed ones or the night's.
        for (CannibalSpawner* spawner : engine->FindObjectsOfType<CannibalSpawner>())
            spawner->m_EnableSpawning = false;
        for (CreatureBody* body : engine->FindObjectsOfType<CreatureBody>())
            engine->Destroy(&body->GameObject());
        engine->Step(m_counts.frame);
        m_home = player->GameObject().GetTransform().Position();
        BuildBase();
        PlaceStations();
        TopUpCreatures();
        MakeArcher();
        m_device = std::make_unique<VirtualInputDevice>(game->GetInput());
        engine->StepFrames(60, m_counts.frame);  // paths found, plans made, fires lit
        KeepUp();
    }
    ~StressScene() {
        m_device.reset();
        game.reset();
        engine.reset();
    }
    StressScene(const StressScene&) = delete;
    StressScene& operator=(const StressScene&) = delete;

    /// The game as the scene starts it (headless, its number of trees).
    static GameSetup Setup(const StressCounts& counts = {}) {
        GameSetup setup;
        setup.ground.trees = counts.trees;
        return setup;
    }
    /// One frame of the game, then the scene kept at its counts (outside the frame).
    float FrameTime() const { return m_counts.frame; }
    void Frame() {
        engine->Step(m_counts.frame);
        KeepUp();
    }
    /// The scene kept at its counts: landed arrows picked up, fresh ones loosed, the bot's
    /// next step.
    void KeepUp() { Upkeep(); }
    /// Tops the creatures back up to their count (they die in fights); the soak calls it
    /// every minute.
    void TopUpCreatures() {
        static const char* const kKinds[] = {"deer", "boar", "wolf", "cannibal"};
        int alive = static_cast<int>(engine->FindObjectsOfType<CreatureBody>().size());
        for (int tries = 0; alive < m_counts.creatures && tries < m_counts.creatures * 20; ++tries) {
            const Vector3 around{m_home.x + Uniform(-90, 90), 0, m_home.z + Uniform(-90, 90)};
            NavMeshHit hit;
            if (!NavMesh::SamplePosition({around.x, m_home.y, around.z}, 30, hit)) continue;
            if (engine->Instantiate(CreatureTemplateName(kKinds[m_spawned % 4]), hit.position)) {
                ++alive;
                ++m_spawned;
            }
        }
    }
    /// Puts fresh fuel and meat into every station that went out (each frame, with the rest of
    /// the upkeep).
    void RefuelStations() {
        for (const Handle<SmeltingStation>& handle : m_stations)
            if (SmeltingStation* station = handle.Get(); station && !station->IsBurning.Get()) Fill(*station);
    }

    /// Trees with their mineable clone now (the level makes them near the player only).
    int MineableTrees() const {
        int n = 0;
        for (TreeManager* trees : engine->FindObjectsOfType<TreeManager>()) n += trees->CloneCount();
        return n;
    }
    int Creatures() const { return static_cast<int>(engine->FindObjectsOfType<CreatureBody>().size()); }
    int BurningStations() const {
        int n = 0;
        for (const Handle<SmeltingStation>& s : m_stations) n += s && s->IsBurning.Get();
        return n;
    }
    int ArrowsInFlight() const {
        int n = 0;
        for (const Flight& f : m_arrows)
            if (const ShaftedProjectile* a = f.arrow.Get()) n += a->Launched() && !a->Done();
        return n;
    }
    BuildingHolder* Holder() const {
        PlayerBuilder* builder = player ? player->GameObject().GetComponent<PlayerBuilder>() : nullptr;
        SceneObject* parent = builder ? builder->GetBuildingHelpers().buildingsParent.Get() : nullptr;
        return parent ? parent->GetComponent<BuildingHolder>() : nullptr;
    }
    int Pieces() const {
        BuildingHolder* holder = Holder();
        return holder ? static_cast<int>(holder->Pieces().size()) : 0;
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<InstalledGame> game;
    PlayerEventHandler* player = nullptr;
    std::vector<std::string> problems;

private:
    struct Flight {
        Handle<ShaftedProjectile> arrow;
        double doneAt = -1;
    };

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(m_random); }
    CommandResult Run(const std::string& line) const { return game->Commands().RunLine(line); }
    static std::string Text(float v) { return std::to_string(v); }

    // Foundations in rings round the base's centre (each snaps to the ones beside it), then
    // walls on every free socket, layer upon layer, until the count is reached.
    void BuildBase() {
        BuildingHolder* holder = Holder();
        PieceTemplates* templates = PieceTemplates::Current();
        if (!holder || !templates || !templates->Find(kFoundation) || !templates->Find(kWall)) {
            problems.push_back("no builder, holder or piece templates in the level");
            return;
        }
        m_base = {m_home.x + 25, 0, m_home.z + 25};
        const int foundations = std::max(1, m_counts.pieces / 10);
        for (int ring = 0; ring < 30 && Pieces() < foundations; ++ring)
            for (int i = -ring; i <= ring && Pieces() < foundations; ++i)
                for (int j = -ring; j <= ring && Pieces() < foundations; ++j) {
                    if (std::max(std::abs(i), std::abs(j)) != ring) continue;
                    Run(std::string("place \"") + kFoundation + "\" " + Text(m_base.x + 3.0f * i) + " " +
                        Text(m_base.z + 3.0f * j) + " 0");
                }
        PlayerBuilder& builder = *player->GameObject().GetComponent<PlayerBuilder>();
        const BuildingHelpers& config = builder.GetBuildingHelpers();
        BuildingHelpers helpers;
        helpers.m_BuildingPieceMask = config.m_BuildingPieceMask;
        helpers.m_FreePlacementMask = config.m_FreePlacementMask;
        helpers.m_BuildRange = config.m_BuildRange;
        helpers.buildingsParent = config.buildingsParent;
        helpers.SceneSave = config.SceneSave;
        helpers.Initialize(builder.GetTransform());
        BuildingPiece& wall = *templates->Find(kWall);
        for (size_t next = 0; next < holder->Pieces().size() && Pieces() < m_counts.pieces; ++next) {
            BuildingPiece* on = holder->Pieces()[next].Get();
            if (!on) continue;
            for (const Handle<Socket>& handle : std::vector<Handle<Socket>>(on->Sockets())) {
                Socket* socket = handle.Get();
                Socket::PieceOffset offset;
                if (Pieces() >= m_counts.pieces) break;
                if (!socket || !socket->SupportsPiece(wall) || !socket->GetPieceOffsetByName(kWall, offset))
                    continue;
                const Transform& st = socket->GetTransform();
                helpers.SpawnPreview(wall.GameObject());
                helpers.MovePreview(st.Position() + st.TransformVector(offset.m_PositionOffset),
                                    st.Rotation() * offset.RotationOffset(), socket);
                if (helpers.PlacementAllowed()) helpers.PlacePiece();
                helpers.ClearPreview();
            }
        }
        engine->Step(m_counts.frame);
        if (Pieces() < m_counts.pieces)
            problems.push_back("placed " + std::to_string(Pieces()) + " of " +
                               std::to_string(m_counts.pieces) + " pieces");
    }

    // Campfires in a row beside the base, each with wood and raw meat in its slots.
    void PlaceStations() {
        std::set<const SmeltingStation*> before;  // the level's own
        for (SmeltingStation* station : engine->FindObjectsOfType<SmeltingStation>()) before.insert(station);
        for (int i = 0, tries = 0; i < m_counts.stations && tries < m_counts.stations * 4; ++tries) {
            const float x = m_base.x - 45 + 4.0f * static_cast<float>(tries % 20);
            const float z = m_base.z - 45 - 4.0f * static_cast<float>(tries / 20);
            if (Run("place Campfire " + Text(x) + " " + Text(z) + " 0").ok) ++i;
        }
        engine->Step(m_counts.frame);
        for (SmeltingStation* station : engine->FindObjectsOfType<SmeltingStation>()) {
            if (station->Type() != SmeltingStationType::Campfire || before.count(station)) continue;
            m_stations.emplace_back(station);
            Fill(*station);
        }
        if (static_cast<int>(m_stations.size()) < m_counts.stations)
            problems.push_back("placed " + std::to_string(m_stations.size()) + " of " +
                               std::to_string(m_counts.stations) + " stations");
    }
    void Fill(SmeltingStation& station) const {
        InventoryController* inventory = InventoryController::Instance();
        ItemDataPtr wood, meat;
        if (!inventory || !inventory->Database() || !inventory->Database()->FindItemByName("Wood", wood) ||
            !inventory->Database()->FindItemByName("Raw Meat", meat))
            return;
        // The cooked results taken out, as a player would, so that the fire never waits for room.
        for (const ItemHolderPtr& slot : station.LootSlots()) slot->SetItem(nullptr);
        station.SetItems(wood->Id(), wood->StackSize(), meat->Id(), meat->StackSize());
    }

    // An archer on a post outside the base, shooting outwards over open ground.
    void MakeArcher() {
        SceneObject& archer = engine->ActiveScene().CreateObject("Stress Archer");
        archer.GetTransform().SetPosition({m_base.x - 60, m_home.y + 12, m_base.z - 60});
        m_archer = &archer.AddComponent<Camera>();
        m_archer->SetEnabled(false);  // aims only; never draws
    }
    void Loose() {
        Transform& eye = m_archer->GetTransform();
        // Away from the base (which lies towards +x +z of the post), upwards.
        eye.SetRotation(Quaternion::Euler(Uniform(-35, -10), Uniform(180, 270), 0));
        ShaftedProjectile* arrow =
            LaunchShaft(*m_archer, *m_archer, kArrowTemplate, {0, 0, 0.5f}, Layers::kAll, 50, player);
        if (arrow) m_arrows.push_back({Handle<ShaftedProjectile>(arrow)});
    }

    void Upkeep() {
        const double now = engine->GetClock().time;
        // Landed arrows are picked up after a while, as a player would.
        for (Flight& f : m_arrows) {
            ShaftedProjectile* arrow = f.arrow.Get();
            if (!arrow) continue;
            if (arrow->Done() && f.doneAt < 0) f.doneAt = now;
            if (f.doneAt >= 0 && now - f.doneAt > 2) {
                engine->Destroy(&arrow->GameObject());
                f.arrow.Reset();
            }
        }
        std::erase_if(m_arrows, [](const Flight& f) { return !f.arrow; });
        if (m_archer)
            for (int n = ArrowsInFlight(); n < m_counts.arrows; ++n) Loose();
        RefuelStations();
        Walk(now);
    }

    // Every few seconds a new heading; back home when too far out.
    void Walk(double now) {
        if (!player || now < m_nextTurn) return;
        m_nextTurn = now + Uniform(2, 6);
        const Vector3 at = player->GameObject().GetTransform().Position();
        const float dx = at.x - m_base.x, dz = at.z - m_base.z;
        if (std::sqrt(dx * dx + dz * dz) > 70 || at.y < -20)
            Run("teleport " + Text(m_home.x) + " " + Text(m_home.y + 1) + " " + Text(m_home.z));
        Run("look " + Text(Uniform(0, 360)) + " 0");
        m_device->PressKey(KeyCode::W);
        if (Uniform(0, 1) < 0.3f)
            m_device->PressKey(KeyCode::LeftShift);
        else
            m_device->ReleaseKey(KeyCode::LeftShift);
    }

    StressCounts m_counts;
    std::mt19937 m_random;
    Vector3 m_home{}, m_base{};
    int m_spawned = 0;
    Camera* m_archer = nullptr;
    std::deque<Flight> m_arrows;
    std::vector<Handle<SmeltingStation>> m_stations;
    std::unique_ptr<VirtualInputDevice> m_device;
    double m_nextTurn = 0;
};

/// Every holder of the player's inventory and of the stations, by a name for the report.
inline std::map<std::string, std::vector<ItemHolderPtr>> WorldHolders(Engine& engine) {
    std::map<std::string, std::vector<ItemHolderPtr>> places;
    if (InventoryController* inventory = InventoryController::Instance()) {
        places["Inventory"] = inventory->GetInventoryHolders();
        places["Hotbar"] = inventory->GetHotbarHolders();
        places["Equipment"] = inventory->GetEquipmentHolders();
    }
    int n = 0;
    for (SmeltingStation* station : engine.FindObjectsOfType<SmeltingStation>()) {
        const std::string name = "Station " + std::to_string(n++);
        std::vector<ItemHolderPtr>& slots = places[name];
        slots = station->LootSlots();
        if (station->FuelSlot()) slots.push_back(station->FuelSlot());
        if (station->InputSlot()) slots.push_back(station->InputSlot());
    }
    return places;
}

/// What the building graph must keep true: the holder lists exactly the placed pieces of the
/// scene, and each piece's chain of supports ends, without a loop, at a foundation or at a
/// piece that stands on the ground by itself (one that needs no socket).
inline std::vector<std::string> ValidateBuildings(Engine& engine, const BuildingHolder* holder) {
    std::vector<std::string> problems;
    std::set<const BuildingPiece*> listed;
    if (holder)
        for (const Handle<BuildingPiece>& handle : holder->Pieces()) {
            const BuildingPiece* piece = handle.Get();
            if (!piece) {
                problems.push_back("the holder lists a piece that is gone");
                continue;
            }
            listed.insert(piece);
            const BuildingPiece* at = piece;
            int depth = 0;
            while (at->AttachedOn() && depth <= 10000) {
                at = at->AttachedOn();
                ++depth;
            }
            if (depth > 10000)
                problems.push_back(piece->Name() + " has a loop in its supports");
            else if (at->Name() != StressScene::kFoundation && at->RequiresSockets())
                problems.push_back(piece->Name() + " rests on " + at->Name() +
                                   ", which stands on neither a foundation nor the ground");
            else if (at->IsDestroying())
                problems.push_back(piece->Name() + " rests on a destroyed " + at->Name());
        }
    std::set<const BuildingPiece*> placed;
    for (BuildingPiece* piece : engine.FindObjectsOfType<BuildingPiece>())
        if (piece->State() == PieceState::Placed && !piece->IsDestroying()) placed.insert(piece);
    if (listed != placed)
        problems.push_back("the holder lists " + std::to_string(listed.size()) + " pieces, the scene holds " +
                           std::to_string(placed.size()));
    return problems;
}

}  // namespace cw::test
