/*
 * Keeps a JSON list of rewards under one preferences key. Both add and remove read the whole list
 * back, edit that copy and write it out again, so nothing is held in memory between calls. Adding
 * also saves the store, while removing only changes the stored value.
 */
#include "platform/services/ads/RewardsInFlight.h"

#include "platform/core/Log.h"
#include "platform/scene/ContentFiles.h"
#include "platform/store/Prefs.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace kv {

namespace {
void write(const std::vector<RewardsInFlight::Reward>& rewards) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& r : rewards)
        list.push_back({{"id", r.adId}, {"label", r.label}, {"amount", r.amount}});
    Prefs::setString(RewardsInFlight::kKey,
                     list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}
} // namespace

std::vector<RewardsInFlight::Reward> RewardsInFlight::list() {
    std::vector<Reward> out;
    if (!Prefs::store() || !Prefs::hasKey(kKey))
        return out;
    std::string problem;
    const auto doc = ContentFiles::parse(Prefs::getString(kKey, "[]"), problem);
    // The unreadable text stays under its key until the next add overwrites it.
    if (!doc || !doc->is_array()) {
        Log::warning(std::string("The stored rewards in flight (") + kKey +
                     ") cannot be read; they are dropped");
        return out;
    }
    for (const nlohmann::json& e : *doc) {
        // An entry without a text id is skipped, since add and remove match by id.
        if (!e.is_object() || !e.contains("id") || !e["id"].is_string())
            continue;
        Reward r;
        r.adId = e["id"].get<std::string>();
        if (e.contains("label") && e["label"].is_string())
            r.label = e["label"].get<std::string>();
        // Checked as 64 bits before narrowing: 1'000'001 or -1 leaves the amount at 0, and the
        // reward is still listed.
        if (e.contains("amount") && e["amount"].is_number_integer() &&
            e["amount"].get<std::int64_t>() >= 0 && e["amount"].get<std::int64_t>() <= 1'000'000)
            r.amount = e["amount"].get<int>();
        out.push_back(std::move(r));
    }
    return out;
}

void RewardsInFlight::add(const Reward& reward) {
    if (!Prefs::store())
        return;
    std::vector<Reward> rewards = list();
    // Adding an id again moves it to the end with its new values.
    std::erase_if(rewards, [&](const Reward& r) { return r.adId == reward.adId; });
    rewards.push_back(reward);
    // The oldest go first: with 101 rewards, end - 100 is the second, so one is erased.
    if (rewards.size() > kMaxKept)
        rewards.erase(rewards.begin(), rewards.end() - kMaxKept);
    write(rewards);
    // On the disk before the report leaves: a grant the game does not live to see is found.
    Prefs::save();
}

void RewardsInFlight::remove(const std::string& adId) {
    if (!Prefs::store())
        return;
    std::vector<Reward> rewards = list();
    const auto before = rewards.size();
    std::erase_if(rewards, [&](const Reward& r) { return r.adId == adId; });
    if (rewards.size() != before)
        write(rewards);
}

} // namespace kv
