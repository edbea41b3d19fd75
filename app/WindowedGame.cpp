#include "WindowedGame.h"

#include "DemoScene.h"
#include "GameHost.h"
#include "WindowSettings.h"
#include "frontend/EventPump.h"
#include "frontend/FrameRenderer.h"
#include "frontend/Window.h"
#include "frontend/audio/SdlAudioOutput.h"
#include "frontend/image/PngWriter.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageFilter.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Screen.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace kv {

namespace {
bool addFilters(const std::vector<std::string>& names) {
    Camera* camera = Camera::main();
    if (!camera && !names.empty()) {
        std::fprintf(stderr, "korvessa: the scene has no main camera to put filters on\n");
        return false;
    }
    for (const std::string& name : names) {
        const TypeInfo* type = TypeInfo::find(name);
        if (!type || !type->isA(ImageFilter::staticType())) {
            std::fprintf(stderr, "korvessa: '%s' is not an image filter class\n", name.c_str());
            return false;
        }
        camera->gameObject().addComponent(*type);
    }
    return true;
}

// Without vsync (offscreen, or a driver that will not wait) frames are spaced by sleeping.
class FramePacer {
public:
    explicit FramePacer(int rate) : period_(1.0 / std::max(rate, 1)) {}
    void wait() {
        const auto due = last_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                     std::chrono::duration<double>(period_));
        const auto now = std::chrono::steady_clock::now();
        if (now < due)
            std::this_thread::sleep_until(due);
        last_ = std::max(due, now);
    }

private:
    double period_;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};
} // namespace

int WindowedGame::run(const Options& o) {
    const bool screenshot = !o.screenshot.empty();
    Window::Settings ws;
    ws.width = o.width;
    ws.height = o.height;
    // A screenshot is the same picture on every run: it neither reads nor writes them.
    const std::filesystem::path settingsFile =
        screenshot ? std::filesystem::path() : WindowSettings::file();
    std::vector<std::string> settingsProblems;
    if (!settingsFile.empty()) {
        const WindowSettings remembered = WindowSettings::load(settingsFile, settingsProblems);
        if (!o.sizeGiven) {
            ws.width = remembered.width;
            ws.height = remembered.height;
        }
        ws.fullscreen = remembered.fullscreen;
    }
    ws.offscreen = screenshot;
    ws.vsync = !screenshot;
    auto window = Window::open(ws);
    if (!window) {
        std::fprintf(stderr,
                     "korvessa: cannot open the game's window: %s. Without a display, run "
                     "headless (--headless) or offscreen (--screenshot FILE, or "
                     "SDL_VIDEODRIVER=offscreen)\n",
                     Window::openError().c_str());
        return 1;
    }

    // Before the game's threads start: the sound probe silences standard error while it runs.
    std::string audioReport;
    std::unique_ptr<SdlAudioOutput> audio;
    if (!screenshot)
        audio = SdlAudioOutput::open(audioReport);

    HostOptions ho;
    ho.contentDir = o.contentDir;
    ho.dataDir = o.dataDir;
    ho.seed = o.seed;
    ho.realClock = !screenshot; // a screenshot is the same picture on every run
    std::string error;
    auto host = GameHost::create(ho, error);
    if (!host) {
        std::fprintf(stderr, "korvessa: %s\n", error.c_str());
        return 1;
    }
    for (const std::string& problem : settingsProblems)
        Log::warning(problem);
    if (!audioReport.empty()) {
        if (audio)
            Log::info(audioReport);
        else
            Log::warning(audioReport);
    }
    if (audio)
        AudioBackend::install(audio->mixer());

    int width = window->drawableWidth(), height = window->drawableHeight();
    Screen::setSize(width, height);
    auto& renderer = host->world().emplaceSubsystem(
        std::make_unique<FrameRenderer>(o.contentDir, width, height));
    bool loaded = true;
    if (o.scene == DemoScene::kName) {
        loaded = DemoScene::load(o.contentDir, host->scenes());
    } else {
        // No scene named: the start-up chain, which ends in the menu. A load is only known
        // to have failed once it was tried.
        auto load = o.scene.empty() ? host->scenes().load(0) : host->scenes().load(o.scene);
        host->scenes().finishPending();
        loaded = !load->failed();
    }
    if (!loaded || !addFilters(o.filters)) {
        std::fprintf(stderr, "korvessa: the scene could not be started (see the log above)\n");
        AudioBackend::install(nullptr);
        return 1;
    }

    EventPump events(*window, host->world(), host->input());
    FramePacer pacer(Application::targetFrameRate() > 0 ? Application::targetFrameRate()
                                                        : window->refreshRate());
    int status = 0;
    bool running = true, written = false;
    for (int frame = 1; running; ++frame) {
        running = events.poll();
        width = window->drawableWidth();
        height = window->drawableHeight();
        Screen::setSize(width, height);
        renderer.setSize(width, height);

        host->world().frame();

        if (screenshot && frame >= std::max(o.frames, 1)) {
            status = PngWriter::write(o.screenshot, width, height, renderer.readScreen()) ? 0 : 1;
            written = true;
            break;
        }
        window->swap();
        if (Application::isQuitRequested() || (o.frames > 0 && frame >= o.frames))
            running = false;
        if (!window->hasVsync() && !screenshot)
            pacer.wait();
    }
    if (!settingsFile.empty()) {
        WindowSettings last;
        window->windowedSize(last.width, last.height);
        last.fullscreen = window->isFullscreen();
        std::string problem;
        if (!last.save(settingsFile, problem))
            Log::warning(problem);
    }
    if (screenshot && !written) {
        std::fprintf(stderr, "korvessa: the run ended before the screenshot was taken\n");
        status = 1;
    }
    if (host->finish() > 0 && status == 0)
        status = 1;
    host.reset(); // the renderer's GL objects go while the context is still there
    AudioBackend::install(nullptr);
    return status;
}

} // namespace kv
