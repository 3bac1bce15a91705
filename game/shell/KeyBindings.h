#pragma once
// The player's key bindings over the configured input data: every key of a named button
// (its key and, when it has one, its second key) and of a two-key axis can be rebound; the
// platform axes (mouse, movement) are listed but fixed. A binding is stored under
// "settings.key." + the input's name, with ".alternate", ".positive" or ".negative" for the
// second key and the axis keys; the value is the key's name ("Space", "Mouse0"). Stored
// bindings are applied over the configured data when it is attached (at start), so they
// survive a restart; "reset to defaults" deletes them and puts the configured keys back.
//
// The data is shared: every input manager reading it sees a rebinding at once.

#include <memory>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "game/player/InputData.h"

namespace cw {

class Engine;

class KeyBindings {
public:
    /// The bindings of `engine`'s game (attached by the player's install step).
    static const std::shared_ptr<KeyBindings>& Of(Engine& engine);

    static constexpr std::string_view kKeyPrefix = "settings.key.";

    enum class Slot { Key, Alternate, Positive, Negative, Fixed };

    /// One line of the controls page.
    struct Entry {
        std::string input;  // the named input
        Slot slot = Slot::Key;
        KeyCode key = KeyCode::None;  // None for a fixed axis
        std::string Label() const;    // "Jump", "Open Inventory (second key)", "Rotate Object +"
        std::string StoreKey() const;
        bool Rebindable() const { return slot != Slot::Fixed; }
    };

    /// Takes `data` (the configured data, applied over with the stored bindings).
    void Attach(std::shared_ptr<InputData> data);
    bool Attached() const { return m_data != nullptr; }
    const std::shared_ptr<InputData>& Data() const { return m_data; }

    /// Every named input in the data's order: buttons first, then axes.
    std::vector<Entry> Entries() const;
    /// Binds entry `index` of Entries() to `key` and stores it; false for a fixed or unknown entry.
    bool Rebind(std::size_t index, KeyCode key);
    /// The labels of the other entries bound to `key` (empty: no conflict).
    std::vector<std::string> ConflictsWith(std::size_t index, KeyCode key) const;
    /// Deletes every stored binding and puts the configured keys back.
    void ResetToDefaults();
    /// Applies the stored bindings over the data (unknown key names are ignored).
    void ApplyStored();

private:
    KeyCode* Target(InputData& data, const Entry& entry) const;

    std::shared_ptr<InputData> m_data;
    InputData m_defaults;
};

}  // namespace cw
