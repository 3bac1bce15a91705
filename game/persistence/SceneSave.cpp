/*
 * Stores the pieces placed under the buildings parent and what their stations hold, and rebuilds
 * them at start. The placement is four parallel texts of ids, kinds, positions and rotations; the
 * contents are four further records per station, under keys ending in its id. SaveObjectPlacing
 * numbers the pieces afresh in child order, hands each station its new number and rewrites the
 * contents of those whose number changed. LoadObjectPlacing goes the other way, placing each piece
 * and then filling it from the records of its id. The m_Loading flag and TearingDown keep a
 * half-built or half-destroyed scene from replacing the stored placement.
 */
#include "game/persistence/SceneSave.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "game/items/InventoryController.h"
#include "game/stations/Anvil.h"
#include "game/stations/LootObject.h"
#include "game/stations/SmeltingStation.h"

namespace cw {

namespace {

// Groups the kind names by the component that holds the contents, so campfire and furnace share
// Smelting. None stands for each kind without stored contents.
enum class StationKind { None, Anvil, Smelting, Storage };

StationKind KindOfStation(std::string_view kind) {
    if (kind == SceneSave::kAnvil) return StationKind::Anvil;
    if (kind == SceneSave::kCampfire || kind == SceneSave::kFurnace) return StationKind::Smelting;
    if (kind == SceneSave::kStorageBox) return StationKind::Storage;
    return StationKind::None;
}

/// The id of the station component `kind` names on `piece`; false when the piece lacks it.
bool StationId(const SceneObject& piece, StationKind kind, int32_t& id) {
    // The returns use the comma operator: the id is assigned first, then true is returned. When
    // the result is false the id is not touched, so a caller's starting -1 stands.
    switch (kind) {
        case StationKind::Anvil:
            if (auto* a = piece.GetComponentInChildren<Anvil>(true)) return id = a->id, true;
            return false;
        case StationKind::Smelting:
            if (auto* s = piece.GetComponentInChildren<SmeltingStation>(true)) return id = s->id, true;
            return false;
        case StationKind::Storage:
            if (auto* l = piece.GetComponentInChildren<LootObject>(true)) return id = l->Id(), true;
            return false;
        case StationKind::None:
            return false;
    }
    return false;
}

void SetStationId(SceneObject& piece, StationKind kind, int32_t id) {
    if (kind == StationKind::Anvil) {
        if (auto* a = piece.GetComponentInChildren<Anvil>(true)) a->SetID(id);
    } else if (kind == StationKind::Smelting) {
        if (auto* s = piece.GetComponentInChildren<SmeltingStation>(true)) s->SetID(id);
    } else if (kind == StationKind::Storage) {
        if (auto* l = piece.GetComponentInChildren<LootObject>(true)) l->SetID(id);
    }
}

// Empty parts are kept, so a text that ends in its separator gives an empty last part: "0,1,"
// becomes "0", "1" and "". The loaders skip such parts. The parts are views into the text and must
// not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// The item must not be null, so callers test HasItem first. An item without the durability
// property gives "-1", the same mark an empty slot carries.
std::string Durability(const SavableItemPtr& item) {
    const ItemProperty::Value* value = item->GetPropertyValue(Anvil::kDurability);
    return value ? FormatFloat(value->Float().Current()) : std::string("-1");
}

/// "id,count" of a work slot; "-1,-1" when empty.
std::string StackRecord(const ItemHolderPtr& holder) {
    if (!holder || !holder->HasItem()) return "-1,-1";
    const SavableItemPtr& item = holder->CurrentItem();
    return FormatInt(item->Id()) + "," + FormatInt(item->CurrentInStack());
}

/// "id,count,durability|" per holder; "-1,-1,-1|" for an empty one.
std::string SlotList(const std::vector<ItemHolderPtr>& holders) {
    std::string text;
    for (const auto& holder : holders) {
        if (!holder || !holder->HasItem()) {
            text += "-1,-1,-1|";
            continue;
        }
        const SavableItemPtr& item = holder->CurrentItem();
        text +=
            FormatInt(item->Id()) + "," + FormatInt(item->CurrentInStack()) + "," + Durability(item) + "|";
    }
    return text;
}

/// Field `i` of a comma record as an integer, -1 where missing.
int32_t IntField(const std::vector<std::string_view>& fields, size_t i) {
    // A field that is there but does not parse gives 0, not -1. An empty record still splits into
    // one empty field, so its field 0 reads as 0 and its field 1 as -1.
    return i < fields.size() ? ParseIntOrZero(fields[i]) : -1;
}

// All four keys are written each time, with "" for what a kind does not have, so nothing of a
// station that had this id before is left under it.
void WriteRecords(int32_t id, const std::string& type, const std::string& fuel, const std::string& input,
                  const std::string& loot) {
    KeyValueStore& store = Prefs();
    store.SetString(SceneSave::ItemKey(SceneSave::kItemTypeKey, id), type);
    store.SetString(SceneSave::ItemKey(SceneSave::kFuelKey, id), fuel);
    store.SetString(SceneSave::ItemKey(SceneSave::kInputKey, id), input);
    store.SetString(SceneSave::ItemKey(SceneSave::kLootKey, id), loot);
}

}  // namespace

std::string SceneSave::ItemKey(std::string_view name, int32_t id) {
    return std::string(name) + FormatInt(id);
}

void SceneSave::Awake() {
    Services& services = GameObject().GetScene().GetEngine().GetServices();
    services.Provide<SceneSave>(*this);
    services.Provide<PlacementSave>(*this);
    StationSave::Provide(*this, *this);
    // The inventory may not exist yet during Awake, so listening waits until the scene is built.
    // The callback holds a Handle instead of a bare pointer, because this component may be gone by
    // then.
    GameObject().GetScene().GetEngine().WhenBuilt([self = Handle<SceneSave>(this)] {
        SceneSave* save = self.Get();
        InventoryController* inventory = InventoryController::Instance();
        if (save && inventory)
            inventory->State.AddChangeListener(
                Value<ET::InventoryState>::Listener::Bind<&SceneSave::OnChanged_InventoryState>(save));
    });
}

void SceneSave::Start() {
    if (m_LoadOnStart) LoadObjectPlacing();
}

void SceneSave::OnApplicationQuit() {
    // What was in the stations at the end of play, before anything is torn down; the
    // placement stays as it is from here on.
    m_Quitting = true;
    // With m_Quitting already set, TearingDown is true here, so SaveObjectItems writes a station
    // only when a piece carries exactly that id. SaveObjectPlacing returns at once from now on.
    SaveAllStations();
}

void SceneSave::OnDestroy() {
    m_Quitting = true;
}

// True as soon as this component, the engine or the buildings parent with its ancestors is on the
// way out. Pieces vanish one by one at that time, and a placement saved halfway would keep just
// those still standing.
bool SceneSave::TearingDown() const {
    if (m_Quitting || IsDestroying()) return true;
    if (Engine* engine = Engine::CurrentOrNull(); engine && engine->QuitRequested()) return true;
    for (Transform* t = buildings ? &buildings->GetTransform() : nullptr; t; t = t->Parent())
        if (t->GameObject().IsDestroying()) return true;
    return false;
}

void SceneSave::OnChanged_InventoryState() {
    InventoryController* inventory = InventoryController::Instance();
    if (!inventory || !inventory->IsClosed() || !buildings || TearingDown()) return;
    // Storage boxes have no save of their own: closing the screen keeps what they hold.
    std::string kind;
    const auto& children = buildings->GetTransform().Children();
    for (Transform* child : children) {
        int32_t id = -1;
        // The order of the tests matters: KindOf fills the kind that KindOfStation reads, and
        // StationId fills the id that is compared last. A box with a negative id has no number yet
        // and is passed over.
        if (pieces && pieces->KindOf(child->GameObject(), kind) &&
            KindOfStation(kind) == StationKind::Storage &&
            StationId(child->GameObject(), StationKind::Storage, id) && id >= 0)
            SaveObjectItems(id);
    }
}

void SceneSave::SaveAllStations() {
    if (!buildings || !pieces) return;
    std::string kind;
    // Pieces that are not stations drop out because StationId is false for StationKind::None.
    for (Transform* child : buildings->GetTransform().Children()) {
        int32_t id = -1;
        if (pieces->KindOf(child->GameObject(), kind) &&
            StationId(child->GameObject(), KindOfStation(kind), id) && id >= 0)
            SaveObjectItems(id);
    }
}

void SceneSave::SaveObjectPlacing() {
    // During a load the parent holds just the pieces placed so far, so a save then would cut the
    // stored lists short while they are being replayed.
    if (!buildings || !pieces || m_Loading || TearingDown()) return;
    std::string ids, types, positions, rotations;
    std::vector<SceneObject*> moved;
    int32_t counter = 0;
    std::string kind;
    for (Transform* child : buildings->GetTransform().Children()) {
        SceneObject& piece = child->GameObject();
        // A piece destroyed this frame is already gone for the save.
        if (piece.IsDestroying()) continue;
        // A child without a piece takes no number, so ids stay consecutive but may differ from
        // child indices. With a wall, a plain object and an anvil as children, the wall gets 0 and
        // the anvil 1, though the anvil is child 2. PieceForId therefore looks at the id a station
        // carries.
        if (!pieces->KindOf(piece, kind)) {
            Log::Info(kComponentNotFound);
            continue;
        }
        // Each piece adds one entry to all four texts, so entry i of each describes the same
        // piece. Loading depends on this, and on kind names without commas.
        ids += FormatInt(counter) + ",";
        types += kind + ",";
        const Vector3 p = child->Position();
        positions += FormatFloat(p.x) + "," + FormatFloat(p.y) + "," + FormatFloat(p.z) + "|";
        const Quaternion q = child->Rotation();
        rotations +=
            FormatFloat(q.x) + "," + FormatFloat(q.y) + "," + FormatFloat(q.z) + "," + FormatFloat(q.w) + "|";
        const StationKind station = KindOfStation(kind);
        int32_t old = -1;
        // If the first of four pieces is removed, an anvil that had id 3 now gets 2 and goes on
        // the moved list. A station whose number stays the same keeps its stored records as they
        // are.
        if (StationId(piece, station, old)) {
            SetStationId(piece, station, counter);
            if (old != counter) moved.push_back(&piece);
        }
        ++counter;
    }
    KeyValueStore& store = Prefs();
    store.SetString(std::string(kIdKey), ids);
    store.SetString(std::string(kTypeKey), types);
    store.SetString(std::string(kPositionKey), positions);
    store.SetString(std::string(kRotationKey), rotations);
    // Contents follow their station to its new id within the same commit.
    for (SceneObject* piece : moved) {
        // Contents are taken from the live components and not copied from the old records, so
        // stations that trade numbers cannot overwrite each other's contents. This runs after the
        // loop above, when the ids read here are the new ones.
        std::string k;
        int32_t id = -1;
        pieces->KindOf(*piece, k);
        StationId(*piece, KindOfStation(k), id);
        WriteItemRecords(id, piece);
    }
}

// Looks first at the child whose index is the id, then at the rest in order, for a station
// carrying that id. Failing both, it gives the child at that index whatever it is, unless
// exactOnly asks for a true match. Null for a negative id or one with no such child.
SceneObject* SceneSave::PieceForId(int32_t id, bool exactOnly) const {
    if (!buildings || id < 0) return nullptr;
    const auto& children = buildings->GetTransform().Children();
    std::string kind;
    auto hasId = [&](SceneObject& piece) {
        int32_t stationId = -1;
        return pieces && pieces->KindOf(piece, kind) && StationId(piece, KindOfStation(kind), stationId) &&
               stationId == id;
    };
    if (static_cast<size_t>(id) < children.size() && hasId(children[static_cast<size_t>(id)]->GameObject()))
        return &children[static_cast<size_t>(id)]->GameObject();
    for (Transform* child : children)
        if (hasId(child->GameObject())) return &child->GameObject();
    if (exactOnly) return nullptr;
    return static_cast<size_t>(id) < children.size() ? &children[static_cast<size_t>(id)]->GameObject()
                                                     : nullptr;
}

void SceneSave::SaveObjectItems(int32_t id) {
    if (id < 0) {
        Log::Info(kSaveItemsError);
        return;
    }
    // Without this return a station already gone would reach WriteItemRecords as null, and its
    // good records would be blanked during teardown.
    if (TearingDown() && !PieceForId(id, true)) return;
    // While pieces disappear, child indices no longer name stations: only a station that
    // carries this id is written.
    WriteItemRecords(id, PieceForId(id, TearingDown()));
}

void SceneSave::WriteItemRecords(int32_t id, SceneObject* piece) {
    if (!piece) {
        Log::Info(kBuildingNotFound);
        // Blank records make a later LoadObjectItems for this id match no station type, so old
        // contents do not return in another piece.
        WriteRecords(id, "", "", "", "");
        return;
    }
    std::string kind;
    if (!pieces || !pieces->KindOf(*piece, kind)) {
        Log::Info(kComponentNotFound);
        WriteRecords(id, "", "", "", "");
        return;
    }
    // A case returns once it has written its records. A break means the component was not found,
    // and leads to the lines after the switch, which store the kind with no contents.
    switch (KindOfStation(kind)) {
        case StationKind::Anvil:
            if (auto* anvil = piece->GetComponentInChildren<Anvil>(true)) {
                const ItemHolderPtr& input = anvil->InputHolder();
                const ItemHolderPtr& result = anvil->ResultHolder();
                // The anvil's input is stored as id and durability, so item 12 at durability 40
                // has 12 and 40 as its two fields. The result slot has the count between the two.
                const std::string inputRecord =
                    input && input->HasItem()
                        ? FormatInt(input->CurrentItem()->Id()) + "," + Durability(input->CurrentItem())
                        : "-1,-1";
                const std::string resultRecord =
                    result && result->HasItem() ? FormatInt(result->CurrentItem()->Id()) + "," +
                                                      FormatInt(result->CurrentItem()->CurrentInStack()) +
                                                      "," + Durability(result->CurrentItem())
                                                : "-1,-1,-1";
                WriteRecords(id, std::string(kAnvil), "", inputRecord, resultRecord);
                return;
            }
            break;
        case StationKind::Smelting:
            if (auto* station = piece->GetComponentInChildren<SmeltingStation>(true)) {
                // The piece's own kind is written here instead of a constant, because two kinds
                // share this case.
                WriteRecords(id, kind, StackRecord(station->FuelSlot()), StackRecord(station->InputSlot()),
                             SlotList(station->LootSlots()));
                return;
            }
            break;
        case StationKind::Storage:
            if (auto* box = piece->GetComponentInChildren<LootObject>(true)) {
                WriteRecords(id, std::string(kStorageBox), "", "", SlotList(box->ItemHolders()));
                return;
            }
            break;
        case StationKind::None:
            Log::Info(kUnknownObjectType);
            WriteRecords(id, kind, "", "", "");
            return;
    }
    // A station kind whose component the piece does not carry.
    Log::Info(kComponentNotFound);
    WriteRecords(id, kind, "", "", "");
}

void SceneSave::LoadObjectPlacing() {
    if (!pieces) return;
    const KeyValueStore& store = Prefs();
    const std::string idText = store.GetString(std::string(kIdKey));
    const std::string typeText = store.GetString(std::string(kTypeKey));
    const std::string positionText = store.GetString(std::string(kPositionKey));
    const std::string rotationText = store.GetString(std::string(kRotationKey));
    // These lists are views into the four strings above, which have to stay alive until the loop
    // is done.
    const auto idList = Split(idText, ',');
    const auto typeList = Split(typeText, ',');
    const auto positionList = Split(positionText, '|');
    const auto rotationList = Split(rotationText, '|');

    // The loop leaves an entry by continue and not by return, so the flag is cleared on the way
    // out. A return added inside it would have to clear the flag too, or SaveObjectPlacing would
    // write nothing afterwards.
    m_Loading = true;
    for (size_t i = 0; i < idList.size(); ++i) {
        if (idList[i].empty()) continue;
        // A missing or short position gives the origin and a missing or short rotation gives the
        // identity, so damage to one list does not drop the piece.
        Vector3 position{};
        if (i < positionList.size()) {
            const auto p = Split(positionList[i], ',');
            if (p.size() >= 3)
                position = {ParseFloatOrZero(p[0]), ParseFloatOrZero(p[1]), ParseFloatOrZero(p[2])};
        }
        Quaternion rotation = Quaternion::Identity();
        if (i < rotationList.size()) {
            const auto r = Split(rotationList[i], ',');
            if (r.size() >= 4)
                rotation = {ParseFloatOrZero(r[0]), ParseFloatOrZero(r[1]), ParseFloatOrZero(r[2]),
                            ParseFloatOrZero(r[3])};
        }
        const std::string kind = i < typeList.size() ? std::string(typeList[i]) : std::string();
        // A skipped entry does not shift the others. If entry 0 has no template, the furnace of
        // entry 1 is still given id 1 and finds its records, although it may now be the first
        // child.
        if (!pieces->HasTemplate(kind)) {
            Log::Info(kBuildingTypeNotFound);
            continue;
        }
        SceneObject* piece = pieces->Place(kind, position, rotation);
        if (!piece) {
            Log::Info(kBuildingTypeNotFound);
            continue;
        }
        const int32_t id = ParseIntOrZero(idList[i]);
        const StationKind station = KindOfStation(kind);
        if (station == StationKind::None) continue;
        // The id comes from the stored text, not from i, because the content records are kept
        // under it. The next SaveObjectPlacing numbers the pieces anew.
        SetStationId(*piece, station, id);
        LoadObjectItems(id, piece);
    }
    m_Loading = false;
}

void SceneSave::LoadObjectItems(int32_t id, SceneObject* piece) {
    if (id < 0) {
        Log::Info(kLoadItemsError);
        return;
    }
    const KeyValueStore& store = Prefs();
    const std::string type = store.GetString(ItemKey(kItemTypeKey, id));
    const std::string fuel = store.GetString(ItemKey(kFuelKey, id));
    const std::string input = store.GetString(ItemKey(kInputKey, id));
    const std::string loot = store.GetString(ItemKey(kLootKey, id));
    if (!piece) {
        Log::Info(kBuildingNotFound);
        return;
    }
    // The stored type picks the branch, not the kind of the piece. If the piece lacks the matching
    // component, it is left as placed and a line is logged.
    if (type == kAnvil) {
        auto* anvil = piece->GetComponentInChildren<Anvil>(true);
        if (!anvil) {
            Log::Info(kComponentNotFound);
            return;
        }
        const auto in = Split(input, ',');
        const auto out = Split(loot, ',');
        // The input record holds an id and a durability, not a count.
        float durability = -1;
        if (in.size() >= 2) durability = ParseFloatOrZero(in[1]);
        // The arguments are the input's id and durability, then the result's id and count. An
        // input record without a second field passes -1 as durability.
        anvil->SetItems(IntField(in, 0), durability, IntField(out, 0), IntField(out, 1));
        return;
    }
    const auto entries = Split(loot, '|');
    // The slot list ends in "|", so the arrays are one longer than the number of stored slots.
    // "5,2,-1|-1,-1,-1|" gives the ids 5, -1 and 0: a filled slot, an empty one, and the untouched
    // 0 of the empty last part.
    std::vector<int32_t> ids(entries.size(), 0), amounts(entries.size(), 0), durabilities(entries.size(), 0);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].empty()) continue;
        const auto fields = Split(entries[i], ',');
        ids[i] = IntField(fields, 0);
        amounts[i] = IntField(fields, 1);
        durabilities[i] = IntField(fields, 2);
    }
    if (type == kCampfire || type == kFurnace) {
        auto* station = piece->GetComponentInChildren<SmeltingStation>(true);
        if (!station) {
            Log::Info(kComponentNotFound);
            return;
        }
        const auto f = Split(fuel, ',');
        const auto in = Split(input, ',');
        // Fuel and input are both "id,count" records here, so each gives two fields. An empty slot
        // comes back as -1 and -1.
        station->SetItems(IntField(f, 0), IntField(f, 1), IntField(in, 0), IntField(in, 1));
        station->SetLootItems(ids, amounts, durabilities);
        return;
    }
    if (type == kStorageBox) {
        auto* box = piece->GetComponentInChildren<LootObject>(true);
        if (!box) {
            Log::Info(kComponentNotFound);
            return;
        }
        box->SetLootItems(ids, amounts, durabilities);
        return;
    }
    // Also reached when the type is empty, as after blanked records or when none were stored. The
    // piece stays in place and its contents are not touched.
    Log::Info(std::string(kUnknownStoredType) + type + ")");
}

}  // namespace cw
