/*
 * Keeps two maps by name, one of recipes and one of finished clips, and has Get move a sound from
 * the first to the second on demand. Ready-made clips go straight into the cache, so they win over
 * a recipe registered before them.
 */
#include "engine/audio/AudioClips.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"

namespace cw {
namespace {

// The map is created on the first call, so registration does not depend on static initialisation
// order.
std::map<std::string, SynthRecipe, std::less<>>& Recipes() {
    static std::map<std::string, SynthRecipe, std::less<>> recipes;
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
        // A miss is not cached, so a recipe registered later under this name is found.
        Log::Warning("[AudioClips] - No clip named '" + std::string(name) + "' exists.");
        return nullptr;
    }
    AudioClipPtr clip = SynthesiseClip(std::string(name), it->second);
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
    // Names with a recipe are already listed, so a synthesised clip does not appear twice.
    for (const auto& [name, clip] : Cache())
        if (!Recipes().count(name)) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

void AudioClips::RegisterRecipe(const std::string& name, SynthRecipe recipe) {
    Cache().erase(name);  // a clip made from an earlier recipe of that name is stale
    Recipes()[name] = std::move(recipe);
}

void AudioClips::ClearRecipes() {
    // The cache is pruned while the recipes still supply the names. A ready-made clip that shares
    // a recipe's name goes too.
    for (const auto& [name, recipe] : Recipes()) Cache().erase(name);
    Recipes().clear();
}

float AudioClips::RecipeLength(std::string_view name) {
    auto it = Recipes().find(name);
    return it == Recipes().end() ? 0.0f : it->second.length;
}

bool AudioClips::RecipeLoops(std::string_view name) {
    auto it = Recipes().find(name);
    return it != Recipes().end() && it->second.loop;
}

void AudioClips::Clear() {
    // Callers holding a clip keep it alive through their shared pointer.
    Cache().clear();
}

}  // namespace cw
