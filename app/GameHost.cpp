/*
 * Starts and ends one run of the game. create() wires the parts in order of need: the data folder
 * first, then the log sinks and the store that live in it, then the process-wide services, and
 * last the world with its subsystems. Prefs, Analytics, LocalNotifications and Log are registered
 * globally, so the destructor unregisters them once finish() has torn down the world and closed
 * the store.
 */
#include "GameHost.h"

#include "AnalyticsTee.h"
#include "ContentAssets.h"
#include "OutsideServices.h"
#include "UnsavedProgressNotice.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/DataFolder.h"
#include "platform/core/FileLogSink.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/RealClock.h"
#include "platform/core/SimulatedClock.h"
#include "platform/core/StaticFields.h"
#include "platform/core/StderrLogSink.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/analytics/Analytics.h"
#include "platform/services/analytics/JsonLinesAnalytics.h"
#include "platform/services/notifications/DesktopNotifications.h"
#include "platform/services/notifications/LocalNotifications.h"
#include "platform/store/Prefs.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreFrameCommit.h"
#include "platform/ui/EventSystem.h"

#include <iostream>

namespace kv {

namespace {
// The run's log file; a long one is kept as korvessa.log.1 so the file cannot grow forever.
std::filesystem::path startLogFile(const std::filesystem::path& folder) {
    constexpr std::uintmax_t kKeepBelow = 4u << 20; // (unit: bytes)
    const std::filesystem::path log = folder / "korvessa.log";
    std::error_code ec;
    // For a missing file file_size returns the largest uintmax_t, which passes the size test, so
    // !ec is what prevents a rename on a first run. A log of exactly 4194304 bytes stays; one byte
    // more moves it. A failed rename is ignored and the same file stays in use.
    if (std::filesystem::file_size(log, ec) > kKeepBelow && !ec)
        std::filesystem::rename(log, folder / "korvessa.log.1", ec);
    return log;
}
} // namespace

std::unique_ptr<GameHost> GameHost::create(const HostOptions& options, std::string& error) {
    // A new run: no mission or run value keeps what an earlier host in this process left.
    StaticFields::resetAll();
    std::unique_ptr<GameHost> host(new GameHost());
    if (!options.dataDir.empty())
        DataFolder::setOverride(options.dataDir);
    host->dataFolder_ = DataFolder::path();

    if (options.logToStderr)
        host->sinks_.push_back(std::make_shared<StderrLogSink>());
    host->sinks_.push_back(std::make_shared<FileLogSink>(startLogFile(host->dataFolder_)));
    if (options.captureLog) {
        host->capture_ = std::make_shared<CaptureLogSink>();
        host->sinks_.push_back(host->capture_);
    }
    for (auto& s : host->sinks_)
        Log::addSink(s);

    auto opened = SqliteStore::open(host->dataFolder_);
    // Returning null destroys the half-built host: its destructor copes with the missing world and
    // store, and removes the sinks added above.
    if (!opened.store) {
        error = opened.error;
        return nullptr;
    }
    host->store_ = std::move(opened.store);
    Prefs::use(host->store_.get());

    auto tee = std::make_shared<AnalyticsTee>();
    tee->add(std::make_shared<JsonLinesAnalytics>(host->dataFolder_));
    host->memoryAnalytics_ = std::make_shared<MemoryAnalytics>();
    tee->add(host->memoryAnalytics_);
    Analytics::use(tee);
    LocalNotifications::use(DesktopNotifications::forRun(host->dataFolder_, !options.realClock));

    AudioBackend::install(std::make_shared<NullAudioBackend>());
    ContentAssets::load(options.contentDir);

    Random::initState(options.seed);
    std::unique_ptr<Clock> clock;
    if (options.realClock)
        clock = std::make_unique<RealClock>();
    else
        clock = std::make_unique<SimulatedClock>(60.0);
    host->world_ = std::make_unique<World>(std::move(clock));
    World& world = *host->world_;
    host->input_ = &InputSystem::ensure(world);
    host->events_ = &EventSystem::ensure(world);
    host->scenes_ = &SceneLoader::install(world, options.contentDir);
    host->scenes_->setWaitForBackgroundWork(!options.realClock);
    world.emplaceSubsystem(std::make_unique<PhysicsWorld>());
    world.emplaceSubsystem(std::make_unique<StoreFrameCommit>());
    world.emplaceSubsystem(std::make_unique<UnsavedProgressNotice>());
    host->services_ = OutsideServices::start(world, options.contentDir, host->dataFolder_);
    return host;
}

// Runs again from the destructor after an explicit call. Resetting empty pointers does nothing,
// and finished_ keeps the store from being closed and its losses from being reported twice.
std::size_t GameHost::finish() {
    world_.reset(); // objects go first: their last writes reach the store
    services_.reset();
    if (!store_ || finished_)
        return 0;
    finished_ = true;
    store_->close();
    const std::size_t lost = store_->unsavedWrites();
    if (lost > 0)
        std::cerr << "korvessa: " << lost << " write(s) to the progress store were lost ("
                  << store_->writeProblem() << ")" << std::endl;
    return lost;
}

GameHost::~GameHost() {
    finish();
    // Prefs holds a raw pointer to the store, and store_ is freed only after this body, so the
    // pointer must be cleared here or it would dangle.
    Prefs::use(nullptr);
    Analytics::use(nullptr);
    LocalNotifications::use(nullptr);
    // The sinks go last, so lines logged while the world and services shut down still reach them.
    for (auto& s : sinks_)
        Log::removeSink(s);
}

} // namespace kv
