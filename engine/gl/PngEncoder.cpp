/*
 * Turns RGBA pixels into a complete PNG held in memory. Rows are stripped of alpha and filtered,
 * compressed as one zlib stream, then wrapped with the signature into three chunks, each written
 * by the same helper.
 */
#include "engine/gl/PngEncoder.h"

#include <zlib.h>

#include <cstring>

namespace cw {

namespace {
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size) {
    PutU32(out, static_cast<uint32_t>(size));
    // The checksum starts at the type, after the length, while the length counts the data alone:
    // the 13-byte header is checked over 17 bytes.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    PutU32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(size + 4))));
}
}  // namespace

std::vector<uint8_t> EncodePngRgb(int width, int height, const std::vector<uint8_t>& rgba) {
    if (width < 1 || height < 1 || rgba.size() < static_cast<size_t>(width) * height * 4) return {};
    // Each row: its filter type, then the difference of each byte to the byte above.
    const size_t stride = static_cast<size_t>(width) * 3 + 1;
    std::vector<uint8_t> rows(stride * height);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = &rows[stride * y];
        row[0] = y == 0 ? 0 : 2;  // none for the first row, "up" for the others
        const uint8_t* px = &rgba[static_cast<size_t>(y) * width * 4];
        // Points into the source pixels, not the filtered row. Differences wrap modulo 256: 10
        // below 250 is stored as 16.
        const uint8_t* above = y == 0 ? nullptr : px - static_cast<size_t>(width) * 4;
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                row[1 + x * 3 + c] = static_cast<uint8_t>(px[x * 4 + c] - (above ? above[x * 4 + c] : 0));
    }
    // The worst-case size allocates the buffer; compress2 then replaces it with the real length,
    // so the chunk below must use packedSize, not packed.size().
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), Z_BEST_SPEED) !=
        Z_OK)
        return {};

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    uint8_t header[13];
    for (int i = 0; i < 4; ++i) {
        header[i] = static_cast<uint8_t>(static_cast<uint32_t>(width) >> (24 - 8 * i));
        header[4 + i] = static_cast<uint8_t>(static_cast<uint32_t>(height) >> (24 - 8 * i));
    }
    header[8] = 8;   // bits per channel
    header[9] = 2;   // RGB
    header[10] = 0;  // deflate
    header[11] = 0;  // adaptive filtering (one filter type per row)
    header[12] = 0;  // not interlaced
    PutChunk(out, "IHDR", header, sizeof header);
    PutChunk(out, "IDAT", packed.data(), packedSize);
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}

}  // namespace cw
