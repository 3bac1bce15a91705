/*
 * Lists, changes, stores and resets the keys held in a shared InputData. Attach comes first: it
 * copies the configured keys as defaults, then lays the stored bindings over the live data.
 * Entries flattens that data into rows, Rebind and ConflictsWith take an index into those rows,
 * and Target leads from a row back to the key field it came from.
 */
#include "game/shell/KeyBindings.h"

#include "engine/scene/Engine.h"
#include "engine/storage/Prefs.h"

namespace cw {

namespace {
// Held as engine service state, so each engine has its own bindings object.
struct KeyBindingsOfEngine {
    std::shared_ptr<KeyBindings> bindings = std::make_shared<KeyBindings>();
};
}  // namespace

const std::shared_ptr<KeyBindings>& KeyBindings::Of(Engine& engine) {
    return engine.GetServices().State<KeyBindingsOfEngine>().bindings;
}

std::string KeyBindings::Entry::Label() const {
    switch (slot) {
        case Slot::Alternate:
            return input + " (second key)";
        case Slot::Positive:
            return input + " +";
        case Slot::Negative:
            return input + " -";
        default:
            return input;
    }
}

std::string KeyBindings::Entry::StoreKey() const {
    std::string key = std::string(kKeyPrefix) + input;
    switch (slot) {
        case Slot::Alternate:
            return key + ".alternate";
        case Slot::Positive:
            return key + ".positive";
        case Slot::Negative:
            return key + ".negative";
        default:
            return key;
    }
}

void KeyBindings::Attach(std::shared_ptr<InputData> data) {
    m_data = std::move(data);
    if (!m_data) return;
    // The copy must precede ApplyStored, or a reset would bring back the player's bindings instead
    // of the configured keys.
    m_defaults = *m_data;
    ApplyStored();
}

std::vector<KeyBindings::Entry> KeyBindings::Entries() const {
    std::vector<Entry> entries;
    if (!m_data) return entries;
    for (const InputData::Button& b : m_data->m_Buttons) {
        entries.push_back({b.m_ButtonName, Slot::Key, b.m_Key});
        // A button without a second key gets no row. Rebind refuses None, so rebinding never
        // removes a row and shifts the indices after it.
        if (b.m_AlternateKey != KeyCode::None)
            entries.push_back({b.m_ButtonName, Slot::Alternate, b.m_AlternateKey});
    }
    for (const InputData::Axis& a : m_data->m_Axes) {
        if (a.m_AxisType == ET::StandaloneAxisType::Custom) {
            entries.push_back({a.m_AxisName, Slot::Positive, a.m_PositiveKey});
            entries.push_back({a.m_AxisName, Slot::Negative, a.m_NegativeKey});
        } else {
            entries.push_back({a.m_AxisName, Slot::Fixed, KeyCode::None});
        }
    }
    return entries;
}

// The result points into the vectors of `data`, so it is good only until they are resized or
// replaced.
KeyCode* KeyBindings::Target(InputData& data, const Entry& entry) const {
    if (entry.slot == Slot::Key || entry.slot == Slot::Alternate) {
        for (InputData::Button& b : data.m_Buttons)
            if (b.m_ButtonName == entry.input) return entry.slot == Slot::Key ? &b.m_Key : &b.m_AlternateKey;
    } else if (entry.slot != Slot::Fixed) {
        for (InputData::Axis& a : data.m_Axes)
            if (a.m_AxisName == entry.input && a.m_AxisType == ET::StandaloneAxisType::Custom)
                return entry.slot == Slot::Positive ? &a.m_PositiveKey : &a.m_NegativeKey;
    }
    return nullptr;
}

bool KeyBindings::Rebind(std::size_t index, KeyCode key) {
    const std::vector<Entry> entries = Entries();
    // Without attached data Entries is empty, so the range check also guards the dereference of
    // m_data below.
    if (index >= entries.size() || !entries[index].Rebindable() || key == KeyCode::None) return false;
    KeyCode* target = Target(*m_data, entries[index]);
    if (!target) return false;
    *target = key;
    Prefs().SetString(entries[index].StoreKey(), KeyCodeName(key));
    return true;
}

std::vector<std::string> KeyBindings::ConflictsWith(std::size_t index, KeyCode key) const {
    std::vector<std::string> labels;
    if (key == KeyCode::None) return labels;
    const std::vector<Entry> entries = Entries();
    // Leaves out the entry being edited, so choosing its present key again is no conflict. The
    // result only informs; Rebind itself accepts a key already in use.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (i != index && entries[i].Rebindable() && entries[i].key == key)
            labels.push_back(entries[i].Label());
    return labels;
}

// Copies the defaults into the existing object rather than swapping the pointer, so other holders
// of the shared data see the reset.
void KeyBindings::ResetToDefaults() {
    if (!m_data) return;
    KeyValueStore& store = Prefs();
    for (const Entry& entry : Entries()) store.DeleteKey(entry.StoreKey());
    *m_data = m_defaults;
}

void KeyBindings::ApplyStored() {
    if (!m_data) return;
    const KeyValueStore& store = Prefs();
    for (const Entry& entry : Entries()) {
        if (!entry.Rebindable() || !store.HasKey(entry.StoreKey())) continue;
        const KeyCode key = KeyCodeFromName(store.GetString(entry.StoreKey()));
        // An unrecognized stored name leaves the configured key in place.
        if (key == KeyCode::None) continue;
        if (KeyCode* target = Target(*m_data, entry)) *target = key;
    }
}

}  // namespace cw
