#include "frontend/audio/SdlAudioOutput.h"

#include "platform/core/Log.h"

#include <SDL2/SDL.h>

namespace kv {

namespace {
bool startDevice(const char* driver, SDL_AudioSpec& want, SDL_AudioSpec& have,
                 SDL_AudioDeviceID& device) {
    if (driver) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    return device != 0;
}
} // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open() {
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput());
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioOutput::callback;
    want.userdata = out.get();
    SDL_AudioSpec have{};
    SDL_AudioDeviceID device = 0;
    if (!startDevice(nullptr, want, have, device)) {
        Log::info(std::string("[Frontend] No sound device (") + SDL_GetError() +
                  "); playing silently");
        out->silent_ = true;
        if (!startDevice("dummy", want, have, device)) {
            Log::warning(std::string("[Frontend] No sound output at all: ") + SDL_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
    }
    out->device_ = device;
    out->mixer_ = std::make_shared<AudioMixer>(have.freq);
    SDL_PauseAudioDevice(device, 0);
    return out;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_)
        SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::callback(void* self, unsigned char* stream, int bytes) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    if (output->mixer_)
        output->mixer_->mix(reinterpret_cast<float*>(stream), frames);
    else
        SDL_memset(stream, 0, static_cast<std::size_t>(bytes));
}

} // namespace kv
