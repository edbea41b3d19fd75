#include "frontend/audio/SdlAudioOutput.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace kv {

namespace {
// The sound libraries report each failed probe on standard error themselves (ALSA a screenful
// on a machine without a card, sndio a line of its own); what came of the search is said once
// by the caller instead. Opened before the game's own threads start, so nothing else is lost.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && sink >= 0)
            ::dup2(sink, STDERR_FILENO);
        if (sink >= 0)
            ::close(sink);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

bool tryDriver(const char* driver, SDL_AudioSpec& want, SDL_AudioSpec& have,
               SDL_AudioDeviceID& device, std::string& why) {
    if (SDL_AudioInit(driver) != 0) {
        why = SDL_GetError();
        return false;
    }
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device != 0)
        return true;
    why = SDL_GetError();
    SDL_AudioQuit();
    return false;
}

bool isStandIn(const std::string& driver) {
    return driver == "dummy" || driver == "disk";
}
} // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open(std::string& report) {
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
    const QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        report = std::string("[Frontend] No sound output at all: ") + SDL_GetError();
        return nullptr;
    }

    // Every driver SDL knows, in its order of preference, until one opens a device; SDL's own
    // search settles on the first that starts, even when it then has no device to open.
    // SDL_AUDIODRIVER names the only one to try.
    std::vector<std::string> drivers;
    if (const char* chosen = std::getenv("SDL_AUDIODRIVER"); chosen && *chosen)
        drivers.emplace_back(chosen);
    else
        for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i)
            if (!isStandIn(SDL_GetAudioDriver(i)))
                drivers.emplace_back(SDL_GetAudioDriver(i));
    std::string tried;
    for (const std::string& driver : drivers) {
        std::string why;
        if (tryDriver(driver.c_str(), want, have, device, why)) {
            report =
                "[Frontend] Sound output: " + driver + ", " + std::to_string(have.freq) + " Hz";
            break;
        }
        tried += (tried.empty() ? "" : "; ") + driver + ": " + why;
    }
    if (device == 0) {
        out->silent_ = true;
        std::string why;
        if (!tryDriver("dummy", want, have, device, why)) {
            report = "[Frontend] No sound output at all (" + tried + "; dummy: " + why + ")";
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        report = "[Frontend] No sound output found (" + (tried.empty() ? "none tried" : tried) +
                 "); playing silently";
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
