/*
 * Runs a recorded session again without a window and reports whether it ends as the recording did.
 * It reads the log, refuses another version or content, rebuilds the starting files and store, and
 * then feeds each frame's events to the world before running that frame. The clock, the answer
 * queue and the background loads follow the log through hooks installed before the first scene
 * loads. At the end the state hash and the store are compared, and the exit code tells the result.
 */
#include "SessionPlayer.h"

#include "ContentHash.h"
#include "GameHost.h"
#include "OutsideServices.h"
#include "Session.h"
#include "SessionClock.h"
#include "SessionLog.h"
#include "StateHash.h"
#include "TemporaryFolder.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/device/Application.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageFilter.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/store/Prefs.h"
#include "platform/store/SqliteStore.h"
#include "platform/ui/Screen.h"

#include <fstream>

namespace kv {

namespace {
std::string valueText(const StoreValue& v) {
    if (const int* i = std::get_if<int>(&v))
        return std::to_string(*i);
    if (const float* f = std::get_if<float>(&v)) {
        char text[32];
        // Nine significant digits are enough to tell any two floats apart, so two different values
        // never print alike.
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(*f));
        return text;
    }
    return "\"" + std::get<std::string>(v) + "\"";
}

// Key by key, what differs between the recorded end store and this one.
std::vector<std::string> storeDifferences(const SessionLog& log, const MemoryStore& now) {
    std::vector<std::string> out;
    // A map gives lookup by key and a report in key order.
    std::map<std::string, StoreValue> recorded(log.finalStore.begin(), log.finalStore.end());
    for (const auto& [key, value] : recorded) {
        const std::optional<StoreValue> mine = now.value(key);
        if (!mine)
            out.push_back(key + ": recorded " + valueText(value) + ", absent now");
        else if (*mine != value)
            out.push_back(key + ": recorded " + valueText(value) + ", now " + valueText(*mine));
    }
    // The first pass sees only recorded keys, so this one finds keys that exist only now.
    for (const std::string& key : now.keys())
        if (!recorded.count(key))
            out.push_back(key + ": absent in the recording, now " + valueText(*now.value(key)));
    return out;
}

bool addFilters(const std::vector<std::string>& names) {
    Camera* camera = Camera::main();
    for (const std::string& name : names) {
        const TypeInfo* type = TypeInfo::find(name);
        // Stops at the first name that is unknown or not an image filter, leaving the filters
        // already added in place. An empty list succeeds even without a camera.
        if (!camera || !type || !type->isA(ImageFilter::staticType()))
            return false;
        camera->gameObject().addComponent(*type);
    }
    return true;
}
} // namespace

// Returns 1 for a refused or failed start, a different end state or a nonzero count from finish(),
// otherwise 0.
int SessionPlayer::run(const Options& options, std::ostream& out, std::ostream& err) {
    std::string error;
    auto log = SessionLog::read(options.file, error);
    if (!log) {
        err << "replay: " << error << "\n";
        return 1;
    }
    const SessionLog::Header& h = log->header;
    const std::string content = ContentHash::of(options.contentDir);
    if (h.version != KORVESSA_VERSION || h.content != content) {
        err << "replay: " << options.file.string() << " was recorded with korvessa " << h.version
            << " on content " << h.content << "; this is korvessa " << KORVESSA_VERSION
            << " on content " << (content.empty() ? "(unreadable)" : content) << " ("
            << options.contentDir.string()
            << "), so the replay would not be the same game: record the session again"
            << (h.command.empty() ? std::string()
                                  : " (korvessa --headless " + h.command + " --record FILE)")
            << "\n";
        return 1;
    }

    TemporaryFolder temporary;
    const std::filesystem::path folder =
        options.dataDir.empty() ? temporary.path() : options.dataDir;
    std::error_code ec;
    // The comma operator creates the folder first and then tests ec, so a failure arrives as an
    // error code, not an exception.
    if (folder.empty() || (std::filesystem::create_directories(folder, ec), ec)) {
        err << "replay: cannot make the data folder " << folder.string() << "\n";
        return 1;
    }
    if (std::filesystem::exists(folder / "progress.db")) {
        err << "replay: " << folder.string()
            << " already holds progress; a replay starts from the recorded store in an empty "
               "folder\n";
        return 1;
    }
    // Written before the host is created, because these files change what the start-up shows.
    for (const auto& [name, text] : h.files)
        std::ofstream(folder / name, std::ios::binary) << text;

    HostOptions ho;
    ho.contentDir = options.contentDir;
    ho.dataDir = folder;
    ho.seed = h.seed;
    ho.logToStderr = options.logToStderr;
    auto host = GameHost::create(ho, error);
    if (!host) {
        err << "replay: " << error << "\n";
        return 1;
    }
    // The store is filled after the host exists but before the first scene loads, so that the
    // scene starts from the recorded values.
    for (const auto& [key, value] : h.store) {
        if (const int* i = std::get_if<int>(&value))
            Prefs::setInt(key, *i);
        else if (const float* f = std::get_if<float>(&value))
            Prefs::setFloat(key, *f);
        else
            Prefs::setString(key, std::get<std::string>(value));
    }

    World& world = host->world();
    // The playback clock keeps a pointer into log, which is declared before host and so is
    // destroyed after it.
    SessionClock& clock = Session::apply(*host, h, SessionClock::playback(*log), true);
    (void)clock;
    const SessionLog& recorded = *log;
    MainThreadQueue& queue = host->services().queue();
    // For each frame this names the posters whose answers ran in the recording, in their order; a
    // frame without such a line gives an empty list.
    queue.setPlayback([&world, &recorded]() -> std::vector<std::string> {
        auto it = recorded.frames.find(world.time().frameCount);
        if (it == recorded.frames.end() || !it->second.answers)
            return {};
        return *it->second.answers;
    });
    // Load k may become active only once its recorded frame is reached: with loadFrames 40, 40,
    // 55, load 2 waits for frame 55. A load beyond the list is held back for the whole replay.
    host->scenes().setBackgroundGate([&world, &recorded](std::size_t k) {
        return k < recorded.loadFrames.size() && world.time().frameCount >= recorded.loadFrames[k];
    });
    // The filters go on the main camera, so the scene is loaded first, and they are not tried if
    // that fails.
    if (!Session::loadFirstScene(*host, h.scene) || !addFilters(h.filters)) {
        err << "replay: the first scene of the recording could not be started (see the log)\n";
        return 1;
    }

    InputSystem& input = host->input();
    for (std::int64_t frame = 1; frame <= log->lastFrame; ++frame) {
        // Frames without an entry had no recorded input but must still run, or the frame count and
        // clock would fall out of step. Whatever came in is applied before world.frame(), so the
        // frame already sees it.
        if (auto it = log->frames.find(frame); it != log->frames.end()) {
            const SessionLog::Frame& f = it->second;
            for (const SessionLog::WindowEvent& e : f.window) {
                if (e.focus)
                    world.setApplicationFocus(e.value);
                else
                    world.setApplicationPause(e.value);
            }
            if (f.screen)
                Screen::setSize(f.screen->first, f.screen->second);
            for (const InputSystem::RawEvent& e : f.input)
                input.inject(e);
        }
        world.frame();
        if (options.alive)
            options.alive();
    }

    // Hash and store are taken before finish(), so they show the state right after the last frame.
    // Both hooks refer to local variables and are removed here as well.
    const std::string hash = StateHash::of(*host);
    const auto differences = storeDifferences(*log, host->store().values());
    queue.setPlayback(nullptr);
    host->scenes().setBackgroundGate(nullptr);
    Application::setUrlHandler(nullptr);
    const std::size_t lost = host->finish();

    out << "replayed " << log->lastFrame << " frames of " << options.file.string() << " ("
        << (h.origin.empty() ? "recorded" : h.origin) << ")\n";
    out << "state " << hash << "\n";
    // With no end hash there is nothing to match, so only the count from finish() decides the exit
    // code.
    if (log->endHash.empty()) {
        out << "the recording has no end line (the session was cut short); nothing to compare\n";
        return lost > 0 ? 1 : 0;
    }
    bool same = hash == log->endHash && differences.empty();
    if (!same) {
        err << "replay: the run ended in state " << hash << ", the recording in " << log->endHash
            << "\n";
        for (const std::string& d : differences)
            err << "  store " << d << "\n";
    } else {
        out << "the same end state as recorded\n";
    }
    // Even a matching end state gives 1 when finish() returned a count above zero.
    return same && lost == 0 ? 0 : 1;
}

} // namespace kv
