#pragma once
// Named layers (0..31) and layer masks.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace cw {

namespace Layers {
/// The layer named `name`, or -1.
int NameToLayer(std::string_view name);
/// The name of `layer`, or empty text.
const std::string& LayerToName(int layer);
/// Names a layer (content sets up the game's layers at start).
void SetLayerName(int layer, std::string name);
/// A mask with the bits of the named layers (unknown names are skipped).
uint32_t GetMask(std::initializer_list<std::string_view> names);
/// Every layer.
inline constexpr uint32_t kAll = 0xFFFFFFFFu;
/// The bit of one layer.
constexpr uint32_t Bit(int layer) {
    return layer >= 0 && layer < 32 ? (1u << layer) : 0u;
}
}  // namespace Layers

}  // namespace cw
