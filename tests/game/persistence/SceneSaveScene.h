#pragma once
// The station level with a scene save over a buildings parent and a small set of piece
// templates ("Foundation", "Wall", "Anvil", "Campfire", "Furnace", "Storage Box"); each piece
// saves the placement when it is destroyed, as placed pieces do. Restart() quits the level
// and builds it again in a fresh engine over the same store.

#include <map>
#include <memory>
#include <string>

#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Prefs.h"
#include "game/core/GameController.h"
#include "game/persistence/SceneSave.h"
#include "game/stations/Anvil.h"
#include "game/stations/LootObject.h"
#include "game/stations/SmeltingStation.h"
#include "tests/game/stations/StationScene.h"

namespace cw::test {

/// The kind a test piece carries; its destruction rewrites the placement.
class TestPiece : public Component {
public:
    std::string kind;
    void OnDestroy() override {
        if (PlacementSave* save = PlacementSave::Current()) save->SaveObjectPlacing();
    }
};

class TestPieces : public ScenePieces {
public:
    TestPieces(Engine& engine, SceneObject& parent) : m_engine(engine), m_parent(&parent) {}
    bool KindOf(const SceneObject& child, std::string& kind) const override {
        const TestPiece* piece = child.GetComponent<TestPiece>();
        if (!piece) return false;
        kind = piece->kind;
        return true;
    }
    bool HasTemplate(std::string_view kind) const override { return m_engine.HasTemplate(kind); }
    SceneObject* Place(std::string_view kind, const Vector3& position, const Quaternion& rotation) override {
        SceneObject* parent = m_parent.Get();
        if (!parent || !m_engine.HasTemplate(kind)) return nullptr;
        return m_engine.Instantiate(kind, position, rotation, &parent->GetTransform());
    }

private:
    Engine& m_engine;
    Handle<SceneObject> m_parent;
};

class SceneSaveScene : public StationScene {
protected:
    SceneSaveScene() {
        SetPrefs(nullptr);  // a fresh store in memory
        RegisterPieces();
    }
    ~SceneSaveScene() override { SetPrefs(nullptr); }

    void RegisterPieces() {
        auto piece = [this](const char* kind, auto&& decorate) {
            engine->RegisterTemplate(kind, [kind, decorate](SceneObject& root) {
                root.AddComponent<TestPiece>().kind = kind;
                decorate(root);
            });
        };
        piece("Foundation", [](SceneObject&) {});
        piece("Wall", [](SceneObject&) {});
        piece("Anvil", [](SceneObject& root) { root.AddComponent<Anvil>(); });
        piece("Furnace", [](SceneObject& root) { root.AddComponent<SmeltingStation>(); });
        piece("Campfire", [](SceneObject& root) {
            root.AddComponent<SmeltingStation>().m_Type = SmeltingStationType::Campfire;
        });
        piece("Storage Box", [](SceneObject& root) { root.AddComponent<LootObject>(); });
    }

    /// Builds the level; the scene save loads what the store holds.
    void BuildLevel() {
        Build([&] {
            SceneObject& parent = Make("Buildings");
            buildings = &parent;
            SceneObject& holder = Make("Scene Save");
            save = &holder.AddComponent<SceneSave>();
            save->buildings = Handle<SceneObject>(&parent);
            save->pieces = std::make_shared<TestPieces>(*engine, parent);
        });
    }
    /// Places a piece as the player would: the placement is saved after it.
    SceneObject& Place(const char* kind, Vector3 at = {}, Quaternion rotation = Quaternion::Identity()) {
        SceneObject* piece = save->pieces->Place(kind, at, rotation);
        save->SaveObjectPlacing();
        return *piece;
    }
    /// Quits the level and builds it again in a fresh engine over the same store.
    void Restart() {
        engine->RunQuit();
        engine.reset();
        engine = std::make_unique<Engine>();
        scene = &engine->CreateScene("test");
        engine->RegisterTemplate(kSlotTemplate, [](SceneObject& root) { root.AddComponent<Slot>(); });
        RegisterPieces();
        BuildLevel();
    }
    SceneObject& Piece(size_t i) const { return buildings->GetTransform().Children().at(i)->GameObject(); }
    size_t PieceCount() const { return buildings->GetTransform().Children().size(); }
    template <class T>
    T& At(size_t i) const {
        return *Piece(i).GetComponent<T>();
    }
    static std::string Get(std::string_view key) { return Prefs().GetString(std::string(key)); }
    static std::string Get(std::string_view key, int id) {
        return Prefs().GetString(SceneSave::ItemKey(key, id));
    }

    SceneObject* buildings = nullptr;
    SceneSave* save = nullptr;
};

}  // namespace cw::test
