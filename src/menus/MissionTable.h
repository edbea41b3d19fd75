#pragma once

#include "platform/core/StaticFields.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// One side challenge of a mission: destroy `count` enemies tagged `kind`.
struct MissionChallenge {
    std::string kind; // "Human", "EnemyRPG", "Tank", "Heli" or "Jet"
    int count = 0;
    std::string description;
    int money = 0; // reward shown on the selection screen
    int coins = 0;
};

struct MissionEntry {
    std::string name;
    std::string objective;
    std::string typeText;   // label of the difficulty gauge
    float typeValue = 0.0f; // fill of the gauge, 0..1
    std::vector<MissionChallenge> challenges;
};

// The game's list of missions (content/missions.json), in mission order: what the level
// selection shows and what a mission's challenge tracker counts. Problems name the file and
// the JSON pointer of the bad value. The table keeps the entries before the first bad one,
// so mission indices never shift and the menu still offers the missions it could read.
class MissionTable {
public:
    static constexpr const char* kFile = "missions.json";
    static constexpr std::string_view kKinds[] = {"Human", "EnemyRPG", "Tank", "Heli", "Jet"};

    static MissionTable parse(std::string_view json, const std::string& file,
                              std::vector<std::string>& problems);
    static MissionTable load(const std::filesystem::path& path, std::vector<std::string>& problems);
    // The table in the running game's content folder, read once per folder; problems are
    // logged as errors when it is first read.
    static const MissionTable& current();

    const std::vector<MissionEntry>& missions() const { return missions_; }
    const MissionEntry* mission(int index) const;

private:
    using ByFolder = std::map<std::filesystem::path, std::shared_ptr<const MissionTable>>;
    // Each content folder's table, read once: the content does not change while the game runs.
    KV_PROCESS_VALUE_OF("MissionTable", ByFolder, byFolder_);

    std::vector<MissionEntry> missions_;
};

} // namespace kv
