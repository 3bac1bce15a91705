/*
 * Keeps a loot container's contents in the preferences under a key made from its configured name.
 * Awake subscribes to the container and defers Restore until the engine is built; from then on
 * closing, restocking or quitting while open writes the contents back. Save and Restore share
 * KeyFor and the item list text, and both do nothing when the name is empty.
 */
#include "game/persistence/LootContainerSave.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "game/persistence/ItemListText.h"
#include "game/stations/LootObject.h"

namespace cw {

namespace {
using Listener = Message<>::Listener;

bool KeptAsIs(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}
}  // namespace

std::string LootContainerSave::KeyFor(std::string_view name) {
    if (name.empty()) return {};
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string key(kKeyPrefix);
    for (const char c : name) {
        if (KeptAsIs(c)) {
            key += c;
        } else if (c == ' ') {
            // A literal underscore is escaped as "%5F", so "A B" and "A_B" get different keys: the
            // prefix plus "A_B" and "A%5FB".
            key += '_';
        } else {
            // Where char is signed, a byte above 127 would be negative and index outside kHex; the
            // cast prevents that. For example '#', 0x23, becomes "%23".
            const auto byte = static_cast<unsigned char>(c);
            key += '%';
            key += kHex[byte >> 4];
            key += kHex[byte & 0xF];
        }
    }
    return key;
}

std::string LootContainerSave::UnreadableWarning(std::string_view name, std::string_view key) {
    return "The saved contents of '" + std::string(name) + "' (" + std::string(key) +
           ") are no item list text; it keeps its starting items.";
}

LootObject* LootContainerSave::Container() {
    if (!m_Container) m_Container = Handle<LootObject>(GameObject().GetComponent<LootObject>());
    return m_Container.Get();
}

void LootContainerSave::Awake() {
    Listen(true);
    // The container fills its holders once the engine has built it (the item database may
    // wake later); the record replaces what that filling made.
    Engine::Current().WhenBuilt([self = Handle<LootContainerSave>(this)] {
        if (LootContainerSave* save = self.Get()) save->Restore();
    });
}

void LootContainerSave::OnDestroy() {
    Listen(false);
}

void LootContainerSave::OnApplicationQuit() {
    // The player save keeps what he carries at quit; what he took must be gone from here too.
    if (LootObject* loot = Container(); loot && loot->IsOpen()) Save();
}

void LootContainerSave::Listen(bool on) {
    LootObject* loot = Container();
    // The m_Listening test keeps a repeated call from registering the listeners twice.
    if (!loot || on == m_Listening) return;
    const Listener closed = Listener::Bind<&LootContainerSave::On_ContainerClosed>(this);
    const Listener restocked = Listener::Bind<&LootContainerSave::On_ContainerRestocked>(this);
    if (on) {
        loot->Closed.AddListener(closed);
        loot->Restocked.AddListener(restocked);
    } else {
        loot->Closed.RemoveListener(closed);
        loot->Restocked.RemoveListener(restocked);
    }
    m_Listening = on;
}

void LootContainerSave::On_ContainerClosed() {
    Save();
}

void LootContainerSave::On_ContainerRestocked() {
    Save();
}

void LootContainerSave::Save() {
    LootObject* loot = Container();
    const std::string key = KeyFor(m_Name);
    // Without created holders the text would be "||", which reads back as a valid list of no
    // entries and would empty the container on the next restore.
    if (!loot || !loot->HoldersCreated() || key.empty()) return;
    Prefs().SetString(key, ItemListText::Write(loot->ItemHolders()));
}

bool LootContainerSave::Restore() {
    LootObject* loot = Container();
    const std::string key = KeyFor(m_Name);
    if (!loot || key.empty()) return false;
    const KeyValueStore& store = Prefs();
    if (!store.HasKey(key)) return false;
    std::vector<ItemListText::Entry> entries;
    if (!ItemListText::Read(store.GetString(key), entries)) {
        Log::Warning(UnreadableWarning(m_Name, key));
        return false;
    }
    // Every check that can fail comes before the holders are touched, so a failed restore leaves
    // the contents alone.
    const ItemDatabase* database = loot->Database();
    if (!database) return false;
    // The holders must exist before Fill, which empties each one first; a holder without a saved
    // entry therefore ends up empty instead of keeping its starting item.
    loot->CreateHolders();
    ItemListText::Fill(entries, *database, loot->ItemHolders());
    return true;
}

}  // namespace cw
