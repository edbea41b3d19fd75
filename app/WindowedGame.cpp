/*
 * Runs one whole session of the game in a window, or offscreen for a screenshot, and returns the
 * exit status. The order of setup matters: the window comes first, then sound, the host, the
 * renderer, the session's clock and recorder, and only then the first scene and its filters. After
 * that a single frame function is driven by the built-in loop or by the caller's driver. The end
 * saves the window's state, closes the recording and tears the host down while the window still
 * exists.
 */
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
#include "replay/Session.h"
#include "replay/SessionClock.h"
#include "replay/SessionRecorder.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace kv {

namespace {
// Needs a loaded scene, since the main camera comes from it. The first unknown name stops the
// work, and filters added before it stay on the camera. An empty list succeeds even without a
// camera.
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
    // The rate is raised to at least 1, so a rate of 0 gives a period of one second and not a
    // division by zero.
    explicit FramePacer(int rate) : period_(1.0 / std::max(rate, 1)) {}
    void wait() {
        const auto due = last_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                     std::chrono::duration<double>(period_));
        const auto now = std::chrono::steady_clock::now();
        if (now < due)
            std::this_thread::sleep_until(due);
        // The next period counts from the due time when on schedule, so small sleep errors do not
        // add up. After a late frame it counts from now. At 50 frames a second, a frame due at 20
        // ms but reached at 70 ms makes the next one due at 90 ms, with no burst of frames to
        // catch up.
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
        // A size from the command line replaces only the remembered size; full screen still
        // follows the file.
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
    // The settings were read before the host existed, so their problems wait in a list until now.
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

    // The drawable size is used, not the one asked for, because the two can differ on a scaled
    // display or in full screen.
    int width = window->drawableWidth(), height = window->drawableHeight();
    Screen::setSize(width, height);
    // The world owns the renderer; this reference is valid only until host.reset().
    auto& renderer = host->world().emplaceSubsystem(
        std::make_unique<FrameRenderer>(o.contentDir, width, height));

    // A played session keeps its inputs, so a fault met in it can be replayed headless.
    SessionRecorder* recorder = nullptr;
    if (!screenshot) {
        std::filesystem::path file = o.record;
        if (file.empty()) {
            file = host->dataFolder() / kLastSession;
            std::error_code ec;
            // Only the default file is rotated. A failed rename, as on the first run when there is
            // nothing to move, is ignored.
            std::filesystem::rename(file, file.string() + ".1", ec);
        }
        SessionLog::Header header =
            Session::window(o.seed, o.contentDir, width, height,
                            o.scene == DemoScene::kName ? "" : o.scene, o.filters);
        header.origin = o.origin;
        // The session is applied before any scene loads, so the scene starts under the session's
        // clock. The demo gets this clock too, but no recorder.
        SessionClock& clock = Session::apply(*host, header, SessionClock::real(), false);
        if (o.scene != DemoScene::kName) {
            recorder = SessionRecorder::start(*host, clock, file, header, error);
            // A recording that cannot start does not stop play; `recorder` stays null and each
            // later use tests it.
            if (!recorder)
                std::fprintf(stderr, "korvessa: %s\n", error.c_str());
        }
    }

    bool loaded = true;
    if (o.scene == DemoScene::kName) {
        loaded = DemoScene::load(o.contentDir, host->scenes());
    } else {
        // No scene named: the start-up chain, which ends in the menu. A load is only known
        // to have failed once it was tried.
        loaded = Session::loadFirstScene(*host, o.scene);
    }
    // Filters are tried only after a successful load. On failure the sound backend is detached
    // before `audio` is destroyed by the return.
    if (!loaded || !addFilters(o.filters)) {
        std::fprintf(stderr, "korvessa: the scene could not be started (see the log above)\n");
        AudioBackend::install(nullptr);
        return 1;
    }

    EventPump events(*window, host->world(), host->input());
    if (recorder) {
        // The first value tells the two kinds of event apart: true for a focus change, false for a
        // pause.
        events.onFocus = [recorder](bool focused) { recorder->window({true, focused}); };
        events.onPause = [recorder](bool paused) { recorder->window({false, paused}); };
    }
    FramePacer pacer(Application::targetFrameRate() > 0 ? Application::targetFrameRate()
                                                        : window->refreshRate());
    // One frame of the window: events, size, the world's frame, the picture.
    auto frameOnce = [&]() -> bool {
        if (!events.poll())
            return false;
        width = window->drawableWidth();
        height = window->drawableHeight();
        Screen::setSize(width, height);
        renderer.setSize(width, height);
        // The size is recorded before the world's frame runs, in the same order as the frame sees
        // it.
        if (recorder)
            recorder->screen(width, height);
        host->world().frame();
        // A screenshot run skips the swap, the pacing and the quit check; its picture is read back
        // by the loop below.
        if (screenshot)
            return true;
        window->swap();
        if (!window->hasVsync())
            pacer.wait();
        return !Application::isQuitRequested();
    };

    int status = 0;
    bool written = false;
    if (o.driver) {
        // The driver decides how many frames to run; `o.frames` is not applied on this path.
        status = o.driver(*host, frameOnce);
    } else {
        for (int frame = 1;; ++frame) {
            const bool running = frameOnce();
            // Frames count from 1, so a screenshot with `frames` at 0 is taken after the first
            // frame, and with 30 after the thirtieth. A frame that reports the end is not used for
            // the picture.
            if (screenshot && running && frame >= std::max(o.frames, 1)) {
                status =
                    PngWriter::write(o.screenshot, width, height, renderer.readScreen()) ? 0 : 1;
                written = true;
                break;
            }
            if (!running || (o.frames > 0 && frame >= o.frames))
                break;
        }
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
    if (recorder)
        recorder->finish();
    // A positive count from the host turns success into 1 but leaves an earlier failure status as
    // it is.
    if (host->finish() > 0 && status == 0)
        status = 1;
    host.reset(); // the renderer's GL objects go while the context is still there
    // The backend must let go of the mixer before `audio`, a local of this function, is destroyed.
    AudioBackend::install(nullptr);
    return status;
}

} // namespace kv
