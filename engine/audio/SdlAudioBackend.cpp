#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace cw {
namespace {

// On Linux, a machine with no sound card and no sound server cannot play anything, and
// letting SDL probe it only makes the sound libraries print errors: tell it up front.
// A driver named in SDL_AUDIODRIVER (tests use "dummy") is always tried.
bool NoSoundOutputAtAll() {
#if defined(__linux__)
    if (std::getenv("SDL_AUDIODRIVER")) return false;
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists("/dev/snd", ec)) return false;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        const fs::path dir(runtime);
        if (fs::exists(dir / "pulse" / "native", ec) || fs::exists(dir / "pipewire-0", ec)) return false;
    }
    return !std::getenv("PULSE_SERVER");
#else
    return false;
#endif
}

}  // namespace

SdlAudioBackend::SdlAudioBackend() : m_mixer(kRate) {}

SdlAudioBackend::~SdlAudioBackend() {
    if (m_device != 0) SDL_CloseAudioDevice(m_device);  // waits for a running callback
    if (m_quitOnClose) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(bool startPaused) {
    if (NoSoundOutputAtAll()) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = backend.get();
    // No "allowed changes": SDL converts to whatever the device wants, so the mixer always
    // writes 48 kHz stereo floats.
    backend->m_device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (backend->m_device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        backend->m_quitOnClose = false;
        return nullptr;
    }
    if (!startPaused) SDL_PauseAudioDevice(backend->m_device, 0);
    return backend;
}

void SdlAudioBackend::SetPaused(bool paused) {
    SDL_PauseAudioDevice(m_device, paused ? 1 : 0);
}

void SdlAudioBackend::Callback(void* self, unsigned char* stream, int bytes) {
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    static_cast<SdlAudioBackend*>(self)->m_mixer.Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace cw
