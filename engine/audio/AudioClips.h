#pragma once
// The clip library: clips by name. The game's sounds are synthesised on first use from
// built-in recipes (so no audio files ship); other clips may be registered under their
// names. Names: "footstep_<surface>_1".."_4", "jump_<surface>", "land_<surface>_1".."_2",
// "bullet_impact_<surface>_1".."_2", "hit_<surface>_1".."_3", "penetration_<surface>"
// for the surfaces grass, dirt, stone, wood, water, sand, metal, flesh; "chop_wood_1".."_3",
// "mine_stone_1".."_3", weapons, creature cries, the player's sounds and the interface's
// (see Names()). Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace cw {

class AudioClips {
public:
    /// The clip named `name`; null with a warning when there is none.
    static AudioClipPtr Get(std::string_view name);
    /// True when a clip of that name is built in or registered.
    static bool Has(std::string_view name);
    /// Registers `clip` under its name (replacing a registered or built-in one). Null is ignored.
    static void Register(AudioClipPtr clip);
    /// Every built-in and registered name, sorted.
    static std::vector<std::string> Names();
    /// The length a built-in recipe makes, in seconds (0 when `name` is not built in).
    static float BuiltInLength(std::string_view name);
    /// True when the built-in clip is meant to loop.
    static bool BuiltInLoops(std::string_view name);
    /// Forgets registered clips and the synthesised cache.
    static void Clear();
};

}  // namespace cw
