#pragma once
// The clip library: clips by name. Clips are synthesised on first use from registered
// recipes (the game registers its sound bank, authored data, so no audio files ship), or
// registered ready-made under their names. Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthRecipe.h"

namespace cw {

class AudioClips {
public:
    /// The clip named `name`; null with a warning when there is none.
    static AudioClipPtr Get(std::string_view name);
    /// True when a clip or a recipe of that name is registered.
    static bool Has(std::string_view name);
    /// Registers `clip` under its name (replacing a registered or synthesised one). Null is ignored.
    static void Register(AudioClipPtr clip);
    /// Registers the recipe the clip `name` is synthesised from (replacing an earlier one).
    static void RegisterRecipe(const std::string& name, SynthRecipe recipe);
    /// Every name with a recipe or a clip, sorted.
    static std::vector<std::string> Names();
    /// The length the recipe of `name` makes, in seconds (0 when it has none).
    static float RecipeLength(std::string_view name);
    /// True when the recipe of `name` makes a loop.
    static bool RecipeLoops(std::string_view name);
    /// Forgets registered clips and the synthesised cache (recipes stay).
    static void Clear();
    /// Forgets every recipe and the clips made from them.
    static void ClearRecipes();
};

}  // namespace cw
