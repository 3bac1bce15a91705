/*
 * Finds the role bits of a component by testing it against each widget class once per dynamic
 * type, then answers later calls for that type from a list that lives as long as the program.
 */
#include "engine/ui/ComponentKind.h"

#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace cw::ComponentKind {

uint32_t Of(const Component& c) {
    // Main thread only, like the rest of the widget tree. Few distinct types: a flat list.
    static std::vector<std::pair<const std::type_info*, uint32_t>> cache;
    const std::type_info* type = &typeid(c);
    // Compares type_info addresses, which is cheaper than comparing types by name.
    for (const auto& [t, bits] : cache)
        if (t == type) return bits;
    uint32_t bits = 0;
    // The tests are independent rather than an else chain, so one type can carry several bits. A
    // type with no role is cached as 0 and is not tested again.
    if (dynamic_cast<const RectTransform*>(&c)) bits |= kRectTransform;
    if (dynamic_cast<const CanvasGroup*>(&c)) bits |= kCanvasGroup;
    if (dynamic_cast<const RectMask*>(&c)) bits |= kRectMask;
    if (dynamic_cast<const Graphic*>(&c)) bits |= kGraphic;
    if (dynamic_cast<const Image*>(&c)) bits |= kImage;
    if (dynamic_cast<const Text*>(&c)) bits |= kText;
    cache.emplace_back(type, bits);
    return bits;
}

}  // namespace cw::ComponentKind
