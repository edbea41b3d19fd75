#include "CommandLine.h"
#include "ContactSheetMode.h"
#include "ContentCheckMode.h"
#include "ListComponentsMode.h"
#include "MissionSheetMode.h"
#include "NotifierMode.h"
#include "ServiceModes.h"
#include "WindowMode.h"
#include "bot/AutoplayMode.h"
#include "demo/HeadlessDemoMode.h"
#include "replay/ReplayMode.h"
#include "scenario/ScenarioMode.h"

#include <memory>

// Each run mode is a class of its own (see RunMode.h); a new one is one line here.
int main(int argc, char** argv) {
    // The detached reminder notifier is started by the game itself, not by a player.
    if (kv::NotifierMode::requested(argc, argv))
        return kv::NotifierMode::run(argc, argv);
    kv::CommandLine cli;
    cli.setDefaults(std::make_unique<kv::WindowMode>(),
                    std::make_unique<kv::demo::HeadlessDemoMode>());
    cli.add(std::make_unique<kv::ContentCheckMode>());
    cli.add(std::make_unique<kv::scenario::ScenarioMode>());
    cli.add(std::make_unique<kv::ListComponentsMode>());
    cli.add(std::make_unique<kv::ServiceModes>());
    cli.add(std::make_unique<kv::ContactSheetMode>());
    cli.add(std::make_unique<kv::MissionSheetMode>());
    cli.add(std::make_unique<kv::AutoplayMode>());
    cli.add(std::make_unique<kv::ReplayMode>());
    return cli.run(argc, argv);
}
