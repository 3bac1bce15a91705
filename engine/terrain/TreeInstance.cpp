/*
 * Compares tree records with no tolerance on scales or rotation, so angles a full turn apart count
 * as different; colours are compared channel by channel.
 */
#include "engine/terrain/TreeInstance.h"

namespace cw {

bool operator==(const TreeInstance& a, const TreeInstance& b) {
    auto same = [](const Color& x, const Color& y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    };
    return a.position == b.position && a.widthScale == b.widthScale && a.heightScale == b.heightScale &&
           a.rotation == b.rotation && a.prototypeIndex == b.prototypeIndex && same(a.color, b.color) &&
           same(a.lightmapColor, b.lightmapColor);
}

}  // namespace cw
