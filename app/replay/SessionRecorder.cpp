/*
 * Turns what reaches a running game from outside into log lines. start() first writes the header,
 * the stored values and the data files, then hooks callbacks onto the input system, the
 * main-thread queue and the clock. From then on those callbacks, screen(), window() and endFrame()
 * append lines through line(). finish() adds the closing state and ends the log, after which
 * line() drops whatever still arrives.
 */
#include "SessionRecorder.h"

#include "GameHost.h"
#include "OutsideServices.h"
#include "Session.h"
#include "SessionClock.h"
#include "StateHash.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/store/SqliteStore.h"

#include <sstream>

namespace kv {

SessionRecorder* SessionRecorder::start(GameHost& host, SessionClock& clock,
                                        const std::filesystem::path& file,
                                        SessionLog::Header header, std::string& error) {
    std::error_code ec;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "the session cannot be recorded: " + file.string() + " cannot be written";
        return nullptr;
    }
    // A plain new, because std::make_unique cannot reach the private constructor.
    auto* r = &host.world().emplaceSubsystem(
        std::unique_ptr<SessionRecorder>(new SessionRecorder(host, std::move(out))));
    // The clock's own values replace whatever the caller's header held, so the log carries what
    // this session really started from.
    header.startUtc = clock.startUtc();
    header.utcOffset = clock.utcOffset();
    header.reachability = clock.reachability();
    // Kept so that screen() logs changes only: a first call with the header's size writes nothing.
    r->width_ = header.width;
    r->height_ = header.height;
    r->line(SessionLog::headerLine(header));
    const MemoryStore& values = host.store().values();
    for (const std::string& key : values.keys())
        r->line(SessionLog::storeLine(key, *values.value(key)));
    for (const std::string& name : Session::dataFiles()) {
        // A data file that cannot be opened is skipped and leaves no line in the log.
        std::ifstream in(host.dataFolder() / name, std::ios::binary);
        if (!in)
            continue;
        std::stringstream text;
        text << in.rdbuf();
        r->line(SessionLog::fileLine(name, text.str()));
    }

    host.input().setObserver(
        [r](const InputSystem::RawEvent& e) { r->line(SessionLog::inputLine(r->nextFrame(), e)); });
    host.services().queue().setRunObserver(
        [r](const std::string& poster) { r->answers_.push_back(poster); });
    // A positive rate gives every frame the same length, so frame lengths are logged only when the
    // header has none.
    const bool realClock = header.fps <= 0;
    if (realClock)
        clock.onFrame = [r](std::int64_t frame, double seconds, std::int64_t wall) {
            r->line(SessionLog::clockLine(frame, seconds, wall));
        };
    clock.onReachability = [r](std::int64_t frame, int reachability) {
        r->line(SessionLog::reachabilityLine(frame, reachability));
    };
    r->out_.flush();
    return r;
}

SessionRecorder::SessionRecorder(GameHost& host, std::ofstream out)
    : host_(host), out_(std::move(out)) {}

SessionRecorder::~SessionRecorder() {
    out_.flush();
}

// Events arriving between frames belong to the frame about to run: with frameCount at 41 they are
// logged under 42.
std::int64_t SessionRecorder::nextFrame() const {
    return host_.world().time().frameCount + 1;
}

void SessionRecorder::line(const std::string& text) {
    if (!finished_)
        out_ << text << '\n';
}

void SessionRecorder::screen(int width, int height) {
    if (width == width_ && height == height_)
        return;
    width_ = width;
    height_ = height;
    line(SessionLog::screenLine(nextFrame(), width, height));
}

void SessionRecorder::window(const SessionLog::WindowEvent& event) {
    line(SessionLog::windowLine(nextFrame(), event));
}

void SessionRecorder::endFrame() {
    const std::int64_t frame = host_.world().time().frameCount;
    // The queue observer only collects names; they go out here as one line and are cleared, so a
    // line holds a single frame's answers.
    if (!answers_.empty()) {
        line(SessionLog::answersLine(frame, answers_));
        answers_.clear();
    }
    // One line for each load applied since the last call: with 2 seen and 4 applied, two lines
    // carry this frame's number.
    for (std::size_t loads = host_.scenes().backgroundLoadsApplied(); loadsSeen_ < loads;
         ++loadsSeen_)
        line(SessionLog::loadLine(frame));
    if (frame - lastFlush_ >= 60) {
        out_.flush();
        lastFlush_ = frame;
    }
}

void SessionRecorder::finish() {
    if (finished_)
        return;
    const MemoryStore& values = host_.store().values();
    for (const std::string& key : values.keys())
        line(SessionLog::finalStoreLine(key, *values.value(key)));
    // Must come before finished_ is set, since line() writes nothing from then on.
    line(SessionLog::endLine(host_.world().time().frameCount, StateHash::of(host_)));
    finished_ = true;
    host_.services().queue().setRunObserver(nullptr);
    host_.input().setObserver(nullptr);
    out_.flush();
}

} // namespace kv
