#pragma once
// Which widget roles a component plays, cached per dynamic type. The tree walk looks at
// every component of every widget every frame; a dynamic_cast per role per component
// was most of its cost (GCC compares type names), a lookup by type is a few compares.

#include <cstdint>

namespace cw {

class Component;

namespace ComponentKind {

enum Bits : uint32_t {
    kRectTransform = 1u << 0,
    kCanvasGroup = 1u << 1,
    kRectMask = 1u << 2,
    kGraphic = 1u << 3,
    kImage = 1u << 4,
    kText = 1u << 5,
};

/// The role bits of `c`'s dynamic type.
uint32_t Of(const Component& c);

}  // namespace ComponentKind
}  // namespace cw
