/*
 * Settles rewards that an earlier run recorded in RewardsInFlight but did not pay. start() reads
 * the records and ask() gets their states from the ad server; granted rewards go to pay(), and
 * pending ones are reported and go through settle(). A record is removed when the reward is paid
 * or the server shows there is nothing to pay, and otherwise stays for the next start. The payer
 * is shared by the whole process and has to be installed before the answers arrive.
 */
#include "platform/services/ads/RewardRecovery.h"

#include "platform/core/Log.h"
#include "platform/services/ads/AdServerConnection.h"
#include "platform/services/ads/RewardsInFlight.h"
#include "platform/store/Prefs.h"

#include <utility>

namespace kv {

namespace {
// A local static is built on first use, so a payer can be installed even while other globals are
// being initialised.
RewardRecovery::Payer& installed() {
    static RewardRecovery::Payer payer;
    return payer;
}

// {label, amount} of an answer, when it carries a well-formed reward.
bool rewardOf(const nlohmann::json& body, std::string& label, int& amount) {
    if (!body.is_object() || !body.contains("reward"))
        return false;
    const auto& r = body["reward"];
    // Types are tested first because the JSON library's get throws on a mismatch. The range is
    // tested as 64-bit before narrowing: 4294967297 could turn into 1 as an int, but here it
    // exceeds 1,000,000 and is refused. Zero is accepted.
    if (!r.is_object() || !r.contains("label") || !r["label"].is_string() ||
        !r.contains("amount") || !r["amount"].is_number_integer() ||
        r["amount"].get<std::int64_t>() < 0 || r["amount"].get<std::int64_t>() > 1'000'000)
        return false;
    label = r["label"].get<std::string>();
    amount = r["amount"].get<int>();
    return true;
}
} // namespace

RewardRecovery::Payer RewardRecovery::setPayer(Payer payer) {
    // Hands back the previous payer, so a caller can put it back later.
    return std::exchange(installed(), std::move(payer));
}

RewardRecovery::RewardRecovery(std::shared_ptr<AdServerConnection> connection)
    : connection_(std::move(connection)) {}

void RewardRecovery::reportCredited(AdServerConnection& connection, const std::string& adId) {
    // Nothing waits for this answer, so the callback is empty and no owner's token is passed.
    connection.call("/v1/rewards/credited", {{"ids", {adId}}}, {}, [](const AdServerAnswer&) {});
}

void RewardRecovery::start() {
    const std::vector<RewardsInFlight::Reward> left = RewardsInFlight::list();
    if (left.empty())
        return;
    std::vector<std::string> ids;
    for (const auto& r : left)
        ids.push_back(r.adId);
    Log::info("[AdServer] " + std::to_string(left.size()) +
              " reward(s) of an earlier run were not paid; asking the ad server about them");
    ask(ids, true);
}

void RewardRecovery::ask(const std::vector<std::string>& ids, bool reportPending) {
    connection_->call(
        "/v1/rewards", {{"ids", ids}}, token_, [this, reportPending](const AdServerAnswer& a) {
            // A failed or unusable answer leaves the records untouched, which is what lets the
            // next start ask again.
            if (!a.ok() || !a.body.contains("rewards") || !a.body["rewards"].is_array()) {
                Log::warning("[AdServer] The rewards of an earlier run cannot be settled now (" +
                             (a.ok() ? std::string("the answer lists no rewards") : a.detail) +
                             "); they are asked about again at the next start");
                return;
            }
            for (const nlohmann::json& entry : a.body["rewards"]) {
                // A malformed entry is skipped by itself; the others are still handled and its
                // record stays.
                if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string() ||
                    !entry.contains("state") || !entry["state"].is_string())
                    continue;
                const std::string id = entry["id"].get<std::string>();
                const std::string state = entry["state"].get<std::string>();
                std::string label;
                int amount = 0;
                // A granted entry whose reward cannot be read matches no branch, so nothing is
                // paid and its record is kept. The same goes for a pending one when reportPending
                // is false.
                if (state == "granted" && rewardOf(entry, label, amount)) {
                    pay(id, label, amount);
                } else if (state == "pending" && reportPending) {
                    // The report never arrived: it is made now, as it would have been.
                    connection_->call(
                        "/v1/events", {{"id", id}, {"event", "reward"}}, token_,
                        [this, id](const AdServerAnswer& answer) { settle(id, answer); });
                } else if (state == "credited" || state == "unknown") {
                    RewardsInFlight::remove(id);
                    Log::info(
                        "[AdServer] The reward of ad '" + id + "' is " +
                        (state == "credited" ? "paid already" : "not known to the ad server") +
                        "; nothing is paid");
                }
            }
        });
}

void RewardRecovery::settle(const std::string& adId, const AdServerAnswer& answer) {
    std::string label;
    int amount = 0;
    if (answer.ok() && rewardOf(answer.body, label, amount))
        return pay(adId, label, amount);
    // The second question passes false so that it cannot report again; otherwise a reward that
    // stays pending could go round from report to 409 to question without end.
    if (answer.kind == AdServerAnswer::Kind::Rejected && answer.status == 409) {
        // The report an earlier run sent got there first: the ledger says what it became.
        return ask({adId}, false);
    }
    // Other kinds, such as a time-out, decide nothing, so the record is kept for the next start.
    if (answer.ok() || answer.kind == AdServerAnswer::Kind::Rejected) {
        RewardsInFlight::remove(adId); // the server decided: no reward
        Log::info("[AdServer] The ad server grants no reward for ad '" + adId + "'");
    }
}

void RewardRecovery::pay(const std::string& adId, const std::string& label, int amount) {
    // Tested before the record is removed, so a reward without a payer is not lost.
    if (!installed()) {
        Log::warning("[AdServer] The reward of ad '" + adId +
                     "' cannot be paid yet: the game installed no payer");
        return;
    }
    // Taken out and paid in one frame, and saved at once: both or neither reach the disk.
    RewardsInFlight::remove(adId);
    installed()(label, amount);
    Prefs::save();
    Log::info("[AdServer] The reward of ad '" + adId + "' (" + std::to_string(amount) + " " +
              label + ") from an earlier run was paid");
    // Sent after the save. If this report is lost, the local record is already gone, so the next
    // start does not ask about the reward and cannot pay it twice.
    reportCredited(*connection_, adId);
}

} // namespace kv
