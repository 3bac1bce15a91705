/*
 * Holds one process-wide list of paints, replaced as a whole and searched by name.
 */
#include "engine/render/TexturePaint.h"

namespace cw {

namespace {
std::vector<TexturePaint>& Paints() {
    static std::vector<TexturePaint> paints;
    return paints;
}
}  // namespace

void SetTexturePaints(std::vector<TexturePaint> paints) {
    Paints() = std::move(paints);
}

const std::vector<TexturePaint>& TexturePaints() {
    return Paints();
}

const TexturePaint* FindTexturePaint(std::string_view name) {
    // The first of equal names wins; the pointer is valid until the list is replaced.
    for (const TexturePaint& p : Paints())
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace cw
