#pragma once
// State snapshots of headless runs: one JSON object per line, {"time":..,"frame":..} plus one
// field per registered provider. Providers return a ready JSON fragment (a number, a string
// in quotes, an object...), so the engine needs no JSON library; a provider that returns
// nothing or fails writes null.

#include <functional>
#include <string>
#include <string_view>

namespace cw {

class SnapshotRegistry {
public:
    using Provider = std::function<std::string()>;

    /// Registers `provider` under `name` (replacing one of that name); false for the built-in
    /// names "time" and "frame", an empty name or an empty provider.
    static bool Add(std::string name, Provider provider);
    /// Removes the provider named `name`; false when there was none.
    static bool Remove(std::string_view name);
    /// Removes every provider.
    static void Clear();
    /// The snapshot line (without a newline) for game time `time` and frame `frame`.
    static std::string Compose(double time, unsigned long long frame);
    /// `text` as a JSON string literal, quotes included.
    static std::string Quote(std::string_view text);
};

}  // namespace cw
