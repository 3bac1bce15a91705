#include "engine/audio/AudioClips.h"

#include <algorithm>
#include <functional>
#include <map>

#include "engine/audio/AudioSynth.h"
#include "engine/core/Log.h"

namespace cw {
namespace {

using Wave = AudioSynth::Wave;

struct Recipe {
    float length = 0;
    bool loop = false;
    float peak = 0.8f;
    std::function<void(AudioSynth&)> build;
    float overlap = 0;  // loops: extra seconds synthesised and folded into the start
};

// How a surface sounds when struck: the band of its noise, an optional low body
// resonance and an optional ringing partial.
struct Surface {
    const char* name;
    float lowHz, highHz;
    float bodyHz;
    float ringHz;
    float decay;
};

constexpr Surface kSurfaces[] = {
    {"grass", 4200, 700, 0, 0, 0.035f},    {"dirt", 1600, 90, 85, 0, 0.045f},
    {"stone", 6500, 1400, 0, 2300, 0.02f}, {"wood", 2600, 180, 150, 420, 0.04f},
    {"water", 3200, 350, 0, 0, 0.11f},     {"sand", 5200, 1100, 0, 0, 0.055f},
    {"metal", 9000, 1800, 0, 1850, 0.03f}, {"flesh", 950, 50, 70, 0, 0.05f},
};

std::uint32_t Seed(std::string_view name) {
    std::uint32_t h = 2166136261u;  // FNV-1a: each name has its own stable noise
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

void Strike(AudioSynth& s, const Surface& f, float at, float gain, float decayScale, float jitter) {
    const float j = 1.0f + (s.Noise() * jitter);
    s.AddNoise(at, 0.3f, 0.002f, f.decay * decayScale, f.lowHz * j, f.highHz, gain);
    if (f.bodyHz > 0) s.AddTone(at, 0.3f, f.bodyHz * j * 1.4f, f.bodyHz * j, 0.002f, f.decay * decayScale * 1.5f, gain * 0.8f);
    if (f.ringHz > 0) {
        s.AddTone(at, 0.4f, f.ringHz * j, f.ringHz * j, 0.001f, f.decay * decayScale * 3.0f, gain * 0.35f);
        s.AddTone(at, 0.4f, f.ringHz * j * 1.51f, f.ringHz * j * 1.5f, 0.001f, f.decay * decayScale * 2.0f, gain * 0.2f);
    }
}

void AddSurfaceRecipes(std::map<std::string, Recipe, std::less<>>& r) {
    for (const Surface& f : kSurfaces) {
        const std::string n = f.name;
        const bool water = n == "water";
        for (int v = 1; v <= 4; ++v)
            r["footstep_" + n + "_" + std::to_string(v)] = {water ? 0.35f : 0.25f, false, 0.55f, [f](AudioSynth& s) {
                Strike(s, f, 0.0f, 1.0f, 1.0f, 0.15f);                        // heel
                Strike(s, f, 0.045f + 0.03f * s.Uniform(), 0.6f, 0.8f, 0.15f);  // toe
            }};
        r["jump_" + n] = {0.2f, false, 0.45f, [f](AudioSynth& s) { Strike(s, f, 0.0f, 1.0f, 0.8f, 0.1f); }};
        for (int v = 1; v <= 2; ++v)
            r["land_" + n + "_" + std::to_string(v)] = {0.35f, false, 0.7f, [f](AudioSynth& s) {
                Strike(s, f, 0.0f, 1.0f, 1.8f, 0.1f);
                s.AddTone(0.0f, 0.3f, 110, 60, 0.002f, 0.06f, 0.7f);
            }};
        for (int v = 1; v <= 2; ++v)
            r["bullet_impact_" + n + "_" + std::to_string(v)] = {0.3f, false, 0.75f, [f](AudioSynth& s) {
                s.AddNoise(0.0f, 0.02f, 0.0005f, 0.004f, 0, 2500, 1.0f);  // the crack of arrival
                Strike(s, f, 0.003f, 0.8f, 1.5f, 0.2f);
            }};
        for (int v = 1; v <= 3; ++v)
            r["hit_" + n + "_" + std::to_string(v)] = {0.3f, false, 0.75f, [f](AudioSynth& s) {
                Strike(s, f, 0.0f, 1.0f, 2.0f, 0.2f);
            }};
        r["penetration_" + n] = {0.25f, false, 0.7f, [f](AudioSynth& s) {
            Strike(s, f, 0.0f, 1.0f, 1.2f, 0.05f);
            s.AddTone(0.0f, 0.2f, 240, 120, 0.001f, 0.03f, 0.6f, Wave::Triangle);
        }};
    }
    for (int v = 1; v <= 3; ++v) {
        r["chop_wood_" + std::to_string(v)] = {0.4f, false, 0.8f, [](AudioSynth& s) {
            s.AddNoise(0.0f, 0.05f, 0.0005f, 0.008f, 7000, 1500, 0.8f);  // the edge bites
            s.AddTone(0.0f, 0.4f, 210, 170, 0.001f, 0.07f, 1.0f);
            s.AddTone(0.0f, 0.4f, 520, 500, 0.001f, 0.04f, 0.4f);
            s.AddNoise(0.01f, 0.3f, 0.005f, 0.05f, 1800, 150, 0.5f);
        }};
        r["mine_stone_" + std::to_string(v)] = {0.4f, false, 0.8f, [](AudioSynth& s) {
            s.AddNoise(0.0f, 0.06f, 0.0005f, 0.01f, 9000, 2000, 1.0f);
            s.AddTone(0.0f, 0.4f, 2900, 2850, 0.0005f, 0.08f, 0.35f);
            s.AddTone(0.0f, 0.4f, 4350, 4300, 0.0005f, 0.05f, 0.2f);
            s.AddNoise(0.005f, 0.3f, 0.002f, 0.04f, 3500, 400, 0.4f);  // grit falling off
        }};
    }
}

void AddWeaponRecipes(std::map<std::string, Recipe, std::less<>>& r) {
    for (int v = 1; v <= 3; ++v)
        r["woosh_" + std::to_string(v)] = {0.3f, false, 0.5f, [](AudioSynth& s) {
            s.AddNoise(0.0f, 0.3f, 0.12f, 0.05f, 1800, 300, 1.0f);
        }};
    r["bow_stretch"] = {0.7f, false, 0.4f, [](AudioSynth& s) {
        s.AddTone(0.0f, 0.7f, 95, 140, 0.3f, 0.4f, 0.6f, Wave::Saw, 23, 0.08f);  // a creaking limb
        s.LowPass(1200);
    }};
    r["bow_release"] = {0.3f, false, 0.8f, [](AudioSynth& s) {
        s.AddTone(0.0f, 0.3f, 180, 165, 0.001f, 0.07f, 1.0f, Wave::Triangle);  // the string's twang
        s.AddNoise(0.0f, 0.15f, 0.01f, 0.04f, 2500, 400, 0.6f);
    }};
    r["arrow_hit"] = {0.2f, false, 0.7f, [](AudioSynth& s) {
        s.AddTone(0.0f, 0.2f, 300, 140, 0.001f, 0.03f, 1.0f);
        s.AddNoise(0.0f, 0.05f, 0.0005f, 0.01f, 4000, 800, 0.6f);
    }};
    r["spear_throw"] = {0.4f, false, 0.6f, [](AudioSynth& s) { s.AddNoise(0.0f, 0.4f, 0.1f, 0.09f, 1300, 200, 1.0f); }};
    for (int v = 1; v <= 2; ++v)
        r["gunshot_" + std::to_string(v)] = {0.9f, false, 0.95f, [](AudioSynth& s) {
            s.AddNoise(0.0f, 0.9f, 0.0005f, 0.03f, 0, 0, 1.0f);         // the blast
            s.AddNoise(0.0f, 0.9f, 0.002f, 0.25f, 600, 40, 0.6f);       // the rolling tail
            s.AddTone(0.0f, 0.2f, 120, 45, 0.0005f, 0.04f, 0.7f);
        }};
    r["shell_drop"] = {0.3f, false, 0.5f, [](AudioSynth& s) {
        for (float at : {0.0f, 0.09f, 0.15f})
            s.AddTone(at, 0.15f, 5200, 5200, 0.0005f, 0.02f, 1.0f - at * 3.0f);
    }};
    r["dry_fire"] = {0.1f, false, 0.5f, [](AudioSynth& s) { s.AddNoise(0.0f, 0.05f, 0.0005f, 0.005f, 8000, 2500, 1.0f); }};
}

void AddCreatureRecipes(std::map<std::string, Recipe, std::less<>>& r) {
    r["deer_cry"] = {0.6f, false, 0.7f, [](AudioSynth& s) {
        s.AddTone(0.0f, 0.6f, 620, 480, 0.03f, 0.25f, 1.0f, Wave::Saw, 14, 0.05f);
        s.LowPass(2400);
    }};
    r["deer_hurt"] = {0.4f, false, 0.75f, [](AudioSynth& s) {
        s.AddTone(0.0f, 0.4f, 900, 520, 0.01f, 0.12f, 1.0f, Wave::Saw, 30, 0.08f);
        s.LowPass(2800);
    }};
    r["wolf_growl"] = {0.8f, false, 0.7f, [](AudioSynth& s) {
        s.AddTone(0.0f, 0.8f, 95, 80, 0.08f, 0.5f, 1.0f, Wave::Saw, 31, 0.15f);
        s.AddNoise(0.0f, 0.8f, 0.08f, 0.5f, 700, 80, 0.4f);
        s.LowPass(900);
    }};
    r["wolf_howl"] = {1.6f, false, 0.7f, [](AudioSynth& s) {
        s.AddTone(0.0f, 0.8f, 380, 620, 0.25f, 2.0f, 1.0f, Wave::Triangle, 5, 0.015f);
        s.AddTone(0.8f, 0.8f, 620, 430, 0.0f, 0.45f, 1.0f, Wave::Triangle, 5, 0.015f);
    }};
    r["wolf_hurt"] = {0.35f, false, 0.75f, [](AudioSynth& s) {
        s.AddTone(0.0f, 0.35f, 1100, 700, 0.005f, 0.1f, 1.0f, Wave::Triangle, 25, 0.05f);
    }};
    r["boar_grunt"] = {0.4f, false, 0.75f, [](AudioSynth& s) {
        s.AddTone(0.0f, 0.4f, 110, 85, 0.02f, 0.12f, 1.0f, Wave::Square, 45, 0.2f);
        s.LowPass(700);
    }};
    r["bear_roar"] = {1.2f, false, 0.85f, [](AudioSynth& s) {
        s.AddTone(0.0f, 1.2f, 85, 70, 0.15f, 0.7f, 1.0f, Wave::Saw, 18, 0.12f);
        s.AddNoise(0.0f, 1.2f, 0.15f, 0.7f, 1200, 100, 0.7f);
        s.LowPass(1100);
    }};
    r["cannibal_shout"] = {0.7f, false, 0.75f, [](AudioSynth& s) {
        s.AddTone(0.0f, 0.7f, 190, 160, 0.03f, 0.35f, 1.0f, Wave::Saw, 6, 0.03f);
        s.AddTone(0.0f, 0.7f, 760, 640, 0.03f, 0.35f, 0.35f, Wave::Sine);  // a formant-like band
        s.LowPass(1800);
    }};
    r["cannibal_hurt"] = {0.4f, false, 0.75f, [](AudioSynth& s) {
        s.AddTone(0.0f, 0.4f, 260, 180, 0.01f, 0.13f, 1.0f, Wave::Saw);
        s.LowPass(1600);
    }};
    r["creature_death"] = {1.0f, false, 0.7f, [](AudioSynth& s) {
        s.AddTone(0.0f, 1.0f, 240, 70, 0.02f, 0.45f, 1.0f, Wave::Saw, 7, 0.05f);
        s.AddNoise(0.3f, 0.7f, 0.1f, 0.3f, 900, 60, 0.5f);
        s.LowPass(1300);
    }};
}

void AddPlayerAndInterfaceRecipes(std::map<std::string, Recipe, std::less<>>& r) {
    for (int v = 1; v <= 3; ++v)
        r["player_hurt_" + std::to_string(v)] = {0.35f, false, 0.7f, [](AudioSynth& s) {
            s.AddTone(0.0f, 0.35f, 230 + 40 * s.Uniform(), 160, 0.01f, 0.12f, 1.0f, Wave::Saw);
            s.AddNoise(0.0f, 0.35f, 0.01f, 0.1f, 2000, 300, 0.3f);
            s.LowPass(1700);
        }};
    r["player_death"] = {1.2f, false, 0.7f, [](AudioSynth& s) {
        s.AddTone(0.0f, 1.2f, 210, 90, 0.02f, 0.5f, 1.0f, Wave::Saw, 5, 0.04f);
        s.LowPass(1400);
    }};
    r["player_fall_damage"] = {0.4f, false, 0.8f, [](AudioSynth& s) {
        s.AddTone(0.0f, 0.4f, 90, 45, 0.001f, 0.1f, 1.0f);
        s.AddNoise(0.0f, 0.4f, 0.001f, 0.08f, 900, 50, 0.7f);
    }};
    r["eat"] = {0.6f, false, 0.6f, [](AudioSynth& s) {
        for (float at : {0.0f, 0.18f, 0.36f}) s.AddNoise(at, 0.15f, 0.002f, 0.035f, 3500, 600, 1.0f);
    }};
    r["drink"] = {0.7f, false, 0.6f, [](AudioSynth& s) {
        for (float at : {0.0f, 0.23f, 0.46f}) s.AddTone(at, 0.2f, 350, 650, 0.01f, 0.05f, 1.0f);
    }};
    r["ui_click"] = {0.05f, false, 0.6f, [](AudioSynth& s) {
        s.AddTone(0.0f, 0.05f, 1800, 1400, 0.0005f, 0.012f, 1.0f);
    }};
    r["ui_hover"] = {0.04f, false, 0.35f, [](AudioSynth& s) {
        s.AddTone(0.0f, 0.04f, 2600, 2600, 0.001f, 0.01f, 1.0f);
    }};
    r["inventory_open"] = {0.3f, false, 0.55f, [](AudioSynth& s) {
        s.AddNoise(0.0f, 0.3f, 0.05f, 0.1f, 2500, 500, 0.8f);  // a bag's rustle
        s.AddTone(0.0f, 0.3f, 300, 520, 0.02f, 0.1f, 0.5f);
    }};
    r["inventory_close"] = {0.3f, false, 0.55f, [](AudioSynth& s) {
        s.AddNoise(0.0f, 0.3f, 0.02f, 0.08f, 2200, 400, 0.8f);
        s.AddTone(0.0f, 0.3f, 520, 300, 0.01f, 0.09f, 0.5f);
    }};
    r["craft_complete"] = {0.5f, false, 0.6f, [](AudioSynth& s) {
        s.AddTone(0.0f, 0.5f, 660, 660, 0.005f, 0.15f, 0.8f);
        s.AddTone(0.08f, 0.42f, 990, 990, 0.005f, 0.15f, 0.6f);
    }};
    r["item_pickup"] = {0.2f, false, 0.55f, [](AudioSynth& s) {
        s.AddNoise(0.0f, 0.2f, 0.01f, 0.04f, 3000, 500, 0.7f);
        s.AddTone(0.0f, 0.2f, 700, 900, 0.005f, 0.05f, 0.4f);
    }};
    r["item_drop"] = {0.2f, false, 0.55f, [](AudioSynth& s) {
        s.AddNoise(0.0f, 0.2f, 0.005f, 0.04f, 1500, 100, 0.8f);
        s.AddTone(0.0f, 0.2f, 160, 90, 0.002f, 0.05f, 0.6f);
    }};
    r["build_place"] = {0.35f, false, 0.75f, [](AudioSynth& s) {
        s.AddTone(0.0f, 0.35f, 140, 100, 0.001f, 0.08f, 1.0f);
        s.AddNoise(0.0f, 0.35f, 0.001f, 0.06f, 2500, 150, 0.7f);
    }};
    r["build_deny"] = {0.2f, false, 0.5f, [](AudioSynth& s) {
        s.AddTone(0.0f, 0.2f, 220, 200, 0.005f, 0.08f, 1.0f, Wave::Square);
        s.LowPass(1500);
    }};
    r["lamp_toggle"] = {0.12f, false, 0.5f, [](AudioSynth& s) {
        s.AddNoise(0.0f, 0.03f, 0.0005f, 0.006f, 7000, 1500, 1.0f);
        s.AddNoise(0.06f, 0.03f, 0.0005f, 0.006f, 6000, 1200, 0.7f);
    }};
    r["fire_crackle_loop"] = {4.0f, true, 0.7f, [](AudioSynth& s) {
        s.AddNoise(0.0f, 4.5f, 0.0f, 0.0f, 350, 30, 0.35f);  // the steady roar
        s.AddCrackles(90, 0.012f, 5000, 1.0f);
    }, 0.5f};
    r["torch_burn_loop"] = {2.0f, true, 0.5f, [](AudioSynth& s) {
        s.AddNoise(0.0f, 2.3f, 0.0f, 0.0f, 500, 40, 0.5f);
        s.AddCrackles(20, 0.008f, 4000, 0.6f);
    }, 0.3f};
}

const std::map<std::string, Recipe, std::less<>>& Recipes() {
    static const auto recipes = [] {
        std::map<std::string, Recipe, std::less<>> r;
        AddSurfaceRecipes(r);
        AddWeaponRecipes(r);
        AddCreatureRecipes(r);
        AddPlayerAndInterfaceRecipes(r);
        return r;
    }();
    return recipes;
}

std::map<std::string, AudioClipPtr, std::less<>>& Cache() {
    static std::map<std::string, AudioClipPtr, std::less<>> cache;
    return cache;
}

}  // namespace

AudioClipPtr AudioClips::Get(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const auto& recipes = Recipes();
    auto it = recipes.find(name);
    if (it == recipes.end()) {
        Log::Warning("[AudioClips] - No clip named '" + std::string(name) + "' exists.");
        return nullptr;
    }
    const Recipe& recipe = it->second;
    AudioSynth synth(Seed(name), recipe.length + recipe.overlap);
    recipe.build(synth);
    if (recipe.loop) synth.MakeLoopable(recipe.overlap);
    AudioClipPtr clip = synth.Finish(std::string(name), recipe.peak, recipe.loop);
    cache.emplace(std::string(name), clip);
    return clip;
}

bool AudioClips::Has(std::string_view name) {
    return Cache().count(name) > 0 || Recipes().count(name) > 0;
}

void AudioClips::Register(AudioClipPtr clip) {
    if (!clip) return;
    const std::string name = clip->Name();
    Cache()[name] = std::move(clip);
}

std::vector<std::string> AudioClips::Names() {
    std::vector<std::string> names;
    for (const auto& [name, recipe] : Recipes()) names.push_back(name);
    for (const auto& [name, clip] : Cache())
        if (!Recipes().count(name)) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

float AudioClips::BuiltInLength(std::string_view name) {
    auto it = Recipes().find(name);
    return it == Recipes().end() ? 0.0f : it->second.length;
}

bool AudioClips::BuiltInLoops(std::string_view name) {
    auto it = Recipes().find(name);
    return it != Recipes().end() && it->second.loop;
}

void AudioClips::Clear() { Cache().clear(); }

}  // namespace cw
