/*
 * Keeps one process-wide set of icon names, and turns a name into its prefixed sprite name and
 * back.
 */
#include "engine/render/ModelIcons.h"

#include <set>

namespace cw {

namespace {
constexpr std::string_view kPrefix = "model-icon:";

std::set<std::string, std::less<>>& Drawn() {
    static std::set<std::string, std::less<>> drawn;
    return drawn;
}
}  // namespace

std::string ModelIcons::SpriteName(std::string_view name) {
    return std::string(kPrefix) + std::string(name);
}

bool ModelIcons::Has(std::string_view name) {
    return Drawn().count(name) > 0;
}

bool ModelIcons::IsIconSprite(std::string_view sprite) {
    // A sprite shorter than the prefix fails the comparison first, so the second substr never
    // starts past the end.
    return sprite.substr(0, kPrefix.size()) == kPrefix && Has(sprite.substr(kPrefix.size()));
}

void ModelIcons::Add(std::string_view name) {
    Drawn().emplace(name);
}

void ModelIcons::Clear() {
    Drawn().clear();
}

}  // namespace cw
