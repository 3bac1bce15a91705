/*
 * Copies the back buffer into memory and writes such a copy to disk as a PNG, with helpers that
 * pick a folder and an unused file name. Pixels stay bottom row first from the read up to the
 * writer, which turns them over just before encoding. The read belongs before the buffer swap,
 * because a swap may leave the back buffer's contents undefined.
 */
#include "engine/gl/Screenshot.h"

#include <epoxy/gl.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/UserDataFolder.h"
#include "engine/gl/PngEncoder.h"

namespace cw {

// A size below 1 leaves `rgba` untouched, but a failed GL read has already resized it, so check
// the result before using the pixels. The error drain stops after 64 rounds, so a context that
// keeps reporting errors cannot hang it.
bool Screenshot::ReadBackBuffer(int width, int height, std::vector<uint8_t>& rgba) {
    if (width < 1 || height < 1) return false;
    rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    // Only this read's errors count: the overlay's back end, built for desktop GL, leaves
    // harmless ones behind on an ES context.
    for (int i = 0; i < 64 && glGetError() != GL_NO_ERROR; ++i) {
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // A row of 3 pixels is 12 bytes; a pack alignment of 8 would pad it to 16 and overrun the
    // buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return glGetError() == GL_NO_ERROR;
}

bool Screenshot::WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width < 1 || height < 1 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        Log::Error("Cannot write the screenshot " + path + ": no picture.");
        return false;
    }
    const std::filesystem::path p(path);
    std::error_code ec;
    // `ec` is not looked at: a folder that could not be made shows up below, when the file does
    // not open.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    // Rows top first, as files hold them; what is drawn is opaque, so RGB is all there is
    // (translucent interface pixels must not punch holes in the file).
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> topFirst(rowBytes * height);
    // With height 3, output row 0 takes input row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(&topFirst[rowBytes * y], &rgba[rowBytes * (height - 1 - y)], rowBytes);
    const std::vector<uint8_t> png = EncodePngRgb(width, height, topFirst);
    bool ok = !png.empty();
    if (ok) {
        std::ofstream file(p, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        ok = file.good();
    }
    if (!ok) {
        Log::Error("Cannot write the screenshot " + path + ".");
        return false;
    }
    Log::Info("Screenshot written to " + path);
    return true;
}

std::string Screenshot::DefaultFolder() {
    return (std::filesystem::path(UserDataFolder()) / "screenshots").string();
}

std::string Screenshot::NextDefaultPath() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::filesystem::path folder = DefaultFolder();
    std::filesystem::path candidate = folder / (std::string("cinderwood-") + stamp + ".png");
    // Shots within the same second get "-2", "-3" and so on. The name is not reserved: it stays
    // free until a file is written there.
    for (int n = 2; std::filesystem::exists(candidate); ++n)
        candidate = folder / (std::string("cinderwood-") + stamp + "-" + std::to_string(n) + ".png");
    return candidate.string();
}

}  // namespace cw
