#pragma once
// PNG encoding built for speed: 8-bit RGB rows, the "up" filter and zlib's fastest level.
// A 1280 x 720 frame takes a few tens of milliseconds where a general encoder at its
// default level takes a quarter of a second; the files are somewhat larger.

#include <cstdint>
#include <vector>

namespace cw {

/// Encodes `rgba` (width x height pixels, top row first) as a PNG of its RGB channels; an
/// empty result when the size does not match or compression fails.
std::vector<uint8_t> EncodePngRgb(int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace cw
