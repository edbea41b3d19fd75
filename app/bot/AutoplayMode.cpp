/*
 * Turns the autoplay options into a bot session and its exit status. validate() resolves the
 * mission text against the scene list and stores the selection that run() and play() use, so it
 * has to come first. run() then either hands play() to the windowed game as its driver or builds a
 * headless host on a simulated clock and calls play() itself. In both cases play() sees only a
 * host and a function that runs one frame, so the bots work the same way in either.
 */
#include "AutoplayMode.h"

#include "BotEyes.h"
#include "BotHands.h"
#include "CommandLine.h"
#include "GameHost.h"
#include "MonkeyBot.h"
#include "RunGuard.h"
#include "TemporaryFolder.h"
#include "WindowedGame.h"
#include "platform/device/Application.h"
#include "platform/scene/SceneList.h"
#include "replay/Session.h"
#include "replay/SessionClock.h"
#include "replay/SessionRecorder.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <iostream>

namespace kv {

namespace {
// Mission indices count from the scene list's position 3: position 3 is mission 0 and position 12
// is mission 9.
constexpr int kFirstMission = 3;
constexpr int kFirstTool = 1000; // positions from here on are ranges and tools, not missions

// Accepts digits only, over the whole text. Empty text, "+3", " 3", "3x", negative numbers and
// values too large for an int all give nullopt, which lets select() try its next reading of the
// text.
std::optional<int> wholeNumber(std::string_view text) {
    int v = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (error != std::errc() || end != text.data() + text.size() || v < 0)
        return std::nullopt;
    return v;
}
} // namespace

// Tries the readings in order: "all", a single index, a range, then a scene name. `problem` is the
// only sign of failure, since `missions` may already hold entries when it is set.
AutoplayMode::Selection AutoplayMode::select(const std::string& text,
                                             const std::filesystem::path& contentDir) {
    Selection s;
    ContentProblems ignored; // the content check reports them
    const SceneList list = SceneList::read(contentDir, ignored);
    std::vector<int> missions;
    for (const SceneEntry& e : list.entries())
        if (e.position >= kFirstMission && e.position < kFirstTool)
            missions.push_back(e.position - kFirstMission);
    // Sorting is needed by the binary search below and makes front() and back() the lowest and
    // highest index, whatever order the scene list has.
    std::sort(missions.begin(), missions.end());
    auto known = [&](int m) { return std::binary_search(missions.begin(), missions.end(), m); };
    const std::string valid = missions.empty()
                                  ? "there are no missions in the scene list"
                                  : "missions " + std::to_string(missions.front()) + " to " +
                                        std::to_string(missions.back()) + " exist";
    if (text == "all") {
        s.missions = missions;
        if (missions.empty())
            s.problem = "--autoplay all: " + valid;
        return s;
    }
    if (auto one = wholeNumber(text)) {
        if (!known(*one))
            s.problem = "--autoplay: no mission " + text + "; " + valid;
        s.missions = {*one};
        return s;
    }
    // A leading dash is not a range, so "-5" falls through to the scene names. "0-9" splits into 0
    // and 9. "9-0" or a name containing a dash also fails the test below and falls through, ending
    // in the general message if no scene matches.
    if (auto dash = text.find('-'); dash != std::string::npos && dash > 0) {
        auto a = wholeNumber(std::string_view(text).substr(0, dash));
        auto b = wholeNumber(std::string_view(text).substr(dash + 1));
        if (a && b && *a <= *b) {
            for (int m = *a; m <= *b; ++m) {
                // Every index in the range must exist; the first gap rejects the whole request.
                if (!known(m)) {
                    s.problem = "--autoplay: no mission " + std::to_string(m) + " in " + text +
                                "; " + valid;
                    return s;
                }
                s.missions.push_back(m);
            }
            return s;
        }
    }
    // Only scenes from position 1000 on can be asked for by name. A mission's scene name is
    // refused, because missions are chosen by index.
    if (const SceneEntry* e = list.named(text); e && e->position >= kFirstTool) {
        s.scene = text;
        return s;
    }
    std::vector<std::string> tools;
    for (const SceneEntry& e : list.entries())
        if (e.position >= kFirstTool)
            tools.push_back(e.name);
    s.problem = "--autoplay: '" + text +
                "' is not a mission index, a range such as 0-9, all, or a range scene (" +
                CommandLine::listOf(tools) + "); " + valid;
    return s;
}

// Each option writes straight into a member, and the members' initial values are the defaults
// shown in the help. run() compares against the same values when it rebuilds the command line, so
// a changed default has to be changed there as well.
void AutoplayMode::addOptions(CLI::App& cli) {
    cli.add_option("--autoplay", missions_,
                   "Let the bot play MISSIONS (an index, a range such as 0-9, all, or a range "
                   "scene such as CombatRange) from a fresh start, through the player's inputs")
        ->type_name("MISSIONS");
    cli.add_flag("--monkey", monkey_,
                 "With --autoplay: tap, drag and press at random (seeded) across menus and "
                 "missions instead, for --frames frames (default 36000)");
    cli.add_option("--energy", energy_,
                   "With --autoplay, when the energy runs out: refill (buy a refill, with "
                   "coins from rewarded videos when short), wait (for the countdown) or "
                   "unlimited (buy unlimited energy once)")
        ->check(CLI::IsMember({"refill", "wait", "unlimited"}))
        ->capture_default_str()
        ->type_name("POLICY");
    cli.add_flag("--shop", shop_,
                 "With --autoplay: in the menu, earn with a few rewarded videos and buy the "
                 "equipped items' upgrades it can pay for");
    cli.add_flag("--idle", idle_,
                 "With --autoplay: in each mission play nothing until it ends (a lost try, "
                 "as for a recorded failed session)");
    cli.add_option("--fps", fps_,
                   "With --autoplay --headless: frames per simulated second (fewer run faster; "
                   "the physics steps stay 50 a second)")
        ->check(CommandLine::wholeNumber(10, 240))
        ->capture_default_str()
        ->type_name("N");
    cli.add_option("--attempts", attempts_, "With --autoplay: tries per mission")
        ->check(CommandLine::wholeNumber(1, 100))
        ->capture_default_str()
        ->type_name("N");
}

std::string AutoplayMode::validate(const Shared& shared) {
    selection_ = select(missions_, shared.contentDir);
    // A problem with the selection is reported ahead of the frame rate. Giving --fps 60 with a
    // window passes, because it equals the default.
    if (selection_.problem.empty() && fps_ != 60 && !shared.headless)
        return "--fps: the window runs on the real clock; it goes with --headless";
    return selection_.problem;
}

std::string AutoplayMode::helpNotes(const Shared& shared) const {
    (void)shared;
    return "\n--autoplay prints one line per mission (index, name, level script, outcome, game "
           "time, shots, kills)\nand 'cleared N of M'; it exits 0 only when every asked "
           "mission was cleared.\n";
}

int AutoplayMode::play(GameHost& host, const std::function<bool()>& frame, const Shared& shared) {
    auto guard = RunGuard::start();
    // Each frame the bot plays also reports to the guard that the run is alive. `frame` and the
    // guard are held by reference and pointer, so `hands` must not outlive this call.
    BotHands hands(host, [&frame, g = guard.get()] {
        const bool more = frame();
        g->alive();
        return more;
    });
    BotEyes eyes(host, hands.ui());
    PlayBot::Options po;
    po.missions = selection_.missions;
    po.scene = selection_.scene;
    po.seed = shared.seed;
    po.attempts = attempts_;
    po.shop = shop_;
    po.idle = idle_;
    // Any text other than "wait" or "unlimited" means refill; the option's own check has already
    // limited it to the three words.
    po.energy = energy_ == "wait"        ? PlayBot::Energy::Wait
                : energy_ == "unlimited" ? PlayBot::Energy::Unlimited
                                         : PlayBot::Energy::Refill;
    // Built in monkey mode as well, because the monkey is given this bot to work with.
    PlayBot bot(host, hands, eyes, po);
    bool ok = false;
    try {
        if (monkey_) {
            MonkeyBot::Options mo;
            mo.missions = selection_.missions;
            mo.seed = shared.seed;
            // Without --frames the monkey plays 36000 frames, which is ten minutes at 60 frames a
            // second.
            mo.frames = shared.frames > 0 ? shared.frames : 36000;
            MonkeyBot monkey(host, hands, eyes, bot, mo);
            monkey.run(std::cout);
            ok = true;
        } else {
            ok = bot.run(std::cout);
        }
    } catch (const BotHands::Stopped&) {
        // `ok` is still false here, so a game closed early gives exit status 1 even if missions
        // were cleared before.
        std::cout << "the game was closed before the bot was done\n";
    }
    // The guard is stopped before its error count is read and before the report is printed.
    guard->stop();
    if (const std::size_t errors = guard->errors(); errors > 0) {
        // A soak run fails on any; the play bot's verdict is the missions'.
        std::cout << errors << " error line(s) were logged; the first:\n";
        for (const std::string& e : guard->firstErrors())
            std::cout << "  " << e << "\n";
        if (monkey_)
            ok = false;
    }
    std::cout.flush();
    return ok ? 0 : 1;
}

int AutoplayMode::run(const Shared& shared) {
    const std::string origin = std::string(monkey_ ? "monkey " : "autoplay ") + missions_ +
                               " seed " + std::to_string(shared.seed);
    // The window path makes its own host, clock and recorder. The size is not marked as given, so
    // the remembered window size applies. Capturing `shared` by reference works because the driver
    // is called within WindowedGame::run().
    if (!shared.headless) {
        WindowedGame::Options o;
        o.contentDir = shared.contentDir;
        o.dataDir = shared.dataDir;
        o.seed = shared.seed;
        o.scene = selection_.scene;
        o.record = shared.record;
        o.origin = origin;
        o.driver = [this, &shared](GameHost& host, const std::function<bool()>& frame) {
            return play(host, frame, shared);
        };
        return WindowedGame::run(o);
    }

    // Declared before the host so that it is destroyed after it, and the data folder is still
    // there while the host shuts down.
    TemporaryFolder temporary;
    HostOptions ho;
    ho.contentDir = shared.contentDir;
    ho.dataDir = shared.dataDir.empty() ? temporary.path() : shared.dataDir;
    ho.seed = shared.seed;
    ho.logToStderr = false; // warnings and errors reach standard error through the guard
    // An empty path can only mean that no folder was named and the temporary one could not be
    // made.
    if (ho.dataDir.empty()) {
        std::cerr << "autoplay: cannot make a temporary data folder\n";
        return 1;
    }
    std::string error;
    auto host = GameHost::create(ho, error);
    if (!host) {
        std::cerr << "korvessa: " << error << "\n";
        return 1;
    }
    SessionLog::Header header = Session::headless(shared.seed, shared.contentDir, origin);
    header.fps = fps_;
    // Rebuilds a command line for the recording's header, leaving out options that still have
    // their defaults. Missions 0-9 with seed 7 and the shop give "--autoplay 0-9 --seed 7 --shop".
    header.command = "--autoplay " + missions_ + " --seed " + std::to_string(shared.seed) +
                     (monkey_ ? " --monkey" : "") +
                     (shared.frames > 0 ? " --frames " + std::to_string(shared.frames) : "") +
                     (energy_ != "refill" ? " --energy " + energy_ : "") +
                     (attempts_ != 3 ? " --attempts " + std::to_string(attempts_) : "") +
                     (shop_ ? " --shop" : "") + (idle_ ? " --idle" : "") +
                     (fps_ != 60 ? " --fps " + std::to_string(fps_) : "");
    // The clock is set before the recorder starts and before the first scene loads, so both run on
    // simulated time from the start.
    SessionClock& clock = Session::apply(
        *host, header,
        SessionClock::simulated(header.fps, header.startUtc, header.utcOffset, header.reachability),
        true);
    SessionRecorder* recorder = nullptr;
    // A headless run records only when asked. A recording that was asked for and cannot start ends
    // the run, before anything is played.
    if (!shared.record.empty()) {
        // The scene goes only into the recorder's copy; the header applied to the host above does
        // not carry it.
        SessionLog::Header h = header;
        h.scene = selection_.scene;
        recorder = SessionRecorder::start(*host, clock, shared.record, h, error);
        if (!recorder) {
            std::cerr << "korvessa: " << error << "\n";
            return 1;
        }
    }
    if (!Session::loadFirstScene(*host, selection_.scene)) {
        std::cerr << "autoplay: the first scene could not be started (see "
                  << (host->dataFolder() / "korvessa.log").string() << ")\n";
        return 1;
    }
    World& world = host->world();
    int status = play(
        *host,
        [&world] {
            // There is no window to close, so a headless frame always reports that the game goes
            // on.
            world.frame();
            return true;
        },
        shared);
    // The recording is closed while the host it was started on is still alive, and before the
    // host's own finish.
    if (recorder)
        recorder->finish();
    Application::setUrlHandler(nullptr);
    if (host->finish() > 0)
        status = 1;
    return status;
}

} // namespace kv
