/*
 * Folds the live objects, the inventory texts and the random generator's state into one 64-bit
 * hash, and formats single facts about the level as JSON fragments for snapshots. WorldStateHash
 * feeds its values to the hasher in a fixed sequence, so adding, dropping or reordering an input
 * changes the result even for an unchanged world. AddWorldSnapshotFields registers callbacks that
 * work out their values when called, and RemoveWorldSnapshotFields takes them out again by the
 * same names.
 */
#include "content/debug/WorldSnapshot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "engine/core/NumberText.h"
#include "engine/core/Random.h"
#include "engine/input/SnapshotRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/items/Hotbar.h"
#include "game/items/InventoryController.h"
#include "game/persistence/ItemListText.h"

namespace cw {
namespace {

class Fnv1a64 {
public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            // The order matters: FNV-1a mixes the byte in first and multiplies afterwards.
            m_hash ^= p[i];
            m_hash *= 1099511628211ull;
        }
    }
    // Length first, so that ("ab", "c") and ("a", "bc") differ.
    void Text(std::string_view text) {
        U64(text.size());
        Bytes(text.data(), text.size());
    }
    void U64(std::uint64_t v) {
        // Shifting the bytes out lowest first keeps the hash independent of the machine's byte
        // order.
        for (int i = 0; i < 8; ++i) {
            const auto byte = static_cast<unsigned char>(v >> (8 * i));
            Bytes(&byte, 1);
        }
    }
    // Rounded to 1e-4; -0 and 0 are the same, every NaN is one value, huge values saturate.
    void Rounded(float v) {
        // NaN has to be caught before the clamp and llround, which cannot give it a dependable
        // integer. The constant lies above 9.0e18, so no clamped number shares it.
        if (std::isnan(v)) return U64(0x7ff8000000000000ull);
        // 1.00004 becomes 10000 and 1.00006 becomes 10001. The clamp keeps the product inside the
        // signed 64-bit range that llround needs.
        const double scaled = std::clamp(static_cast<double>(v) * 1e4, -9.0e18, 9.0e18);
        U64(static_cast<std::uint64_t>(static_cast<std::int64_t>(std::llround(scaled))));
    }
    std::uint64_t Value() const { return m_hash; }

private:
    std::uint64_t m_hash = 14695981039346656037ull;
};

}  // namespace

std::string WorldStateHash(const Engine& engine) {
    Fnv1a64 h;
    engine.ForEachLiveObject([&](SceneObject& o) {
        h.Text(o.Name());
        const unsigned char active = o.ActiveSelf() ? 1 : 0;
        h.Bytes(&active, 1);
        const Transform& t = o.GetTransform();
        const Vector3 p = t.Position();
        const Quaternion q = t.Rotation();
        for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) h.Rounded(v);
    });
    if (const InventoryController* inventory = InventoryController::Instance()) {
        h.Text(GetItemDataText(*inventory));
        h.Text(GetHotbarDataText(*inventory));
        h.Text(GetEquipDataText(*inventory));
    } else {
        // A marker text, so that a level without an inventory still adds something to the hash.
        h.Text("no inventory");
    }
    // Two runs that drew a different number of random values differ here even while their worlds
    // still look the same.
    for (std::uint32_t word : Random::GetState()) h.U64(word);

    // Sixteen digits and the terminating zero; the format pads small hashes with leading zeros.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h.Value()));
    return text;
}

std::string InventoryItemsText() {
    const InventoryController* inventory = InventoryController::Instance();
    return inventory ? GetItemDataText(*inventory) : std::string();
}

std::string InventoryOpenField() {
    const InventoryController* inventory = InventoryController::Instance();
    return inventory && !inventory->IsClosed() ? "true" : "false";
}

std::string HotbarIndexField(const Engine& engine) {
    const Hotbar* hotbar = engine.FindObjectOfType<Hotbar>();
    return hotbar ? std::to_string(hotbar->GetSelectedItemIndex()) : std::string();
}

std::string ViewCameraField() {
    // The camera the view is drawn from.
    const Camera* camera = Camera::Main();
    if (!camera) return {};
    const Transform& t = camera->GameObject().GetTransform();
    auto triple = [](const Vector3& v) {
        return "[" + FormatFloat(v.x) + "," + FormatFloat(v.y) + "," + FormatFloat(v.z) + "]";
    };
    return "{\"position\":" + triple(t.Position()) + ",\"forward\":" + triple(t.Forward()) + "}";
}

void AddWorldSnapshotFields(const Engine& engine) {
    // The callback keeps a reference, so the engine must outlive it: call
    // RemoveWorldSnapshotFields before the engine goes away.
    SnapshotRegistry::Add("world", [&engine] { return SnapshotRegistry::Quote(WorldStateHash(engine)); });
    // null (an empty fragment) when the level has no inventory.
    SnapshotRegistry::Add("items", [] {
        const std::string text = InventoryItemsText();
        return text.empty() ? std::string() : SnapshotRegistry::Quote(text);
    });
}

void RemoveWorldSnapshotFields() {
    SnapshotRegistry::Remove("world");
    SnapshotRegistry::Remove("items");
}

}  // namespace cw
