#pragma once

#include "platform/services/ads/AdCreative.h"
#include "platform/services/ads/AdUnitSettings.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace kv {

class HttpCancel;

// One answer of the ad server: an HTTP status and a JSON body.
struct AdServerReply {
    int status = 200;
    std::string body;
};

// The ad server's logic, shared by the in-process default and `korvessa --ad-server PORT`.
// It serves the house ads of content/ads/ and answers one small JSON protocol (every
// request is a POST with a JSON object):
//   /v1/init    {network, sdkKey}              -> {network, adapters: {name: {ready, description}}}
//   /v1/ads     {network, unit, format}        -> {id, format, creative, revenue, currency,
//                                                  network, expiresInSeconds[, reward]}; 204 no
//                                                  fill
//   /v1/events  {id, event}                    -> {ok[, reward]}; event is impression, click,
//                                                  close or reward
//   /v1/consent {device, underAgeOfConsent, debugGeography, testDevices}
//                                              -> {consentRequired, formAvailable}
//   /v1/consent/form {}                        -> {formId, title, text}
//   /v1/rewards {ids: [id, ...]}               -> {rewards: [{id, state[, reward]}]}; state is
//                                                  granted (not yet credited), credited,
//                                                  pending (a rewarded ad whose reward was
//                                                  never reported) or unknown
//   /v1/rewards/credited {ids: [id, ...]}      -> {ok, credited}: the game has paid them
// Every reward granted is kept in a ledger by ad id, so a game that died before the grant's
// answer reached it asks on its next start and pays it then, once.
// Errors are {error: text} with status 400 (bad request: anything the server cannot read,
// with no more than its position), 404, 409 (reward already granted) or 500 (an injected
// failure). Never throws. Safe to call from several threads at once.
class AdServer {
public:
    // One granted reward in the ledger.
    struct Grant {
        std::string id;
        std::string label;
        int amount = 0;
        int times = 0;         // a faulty server may grant twice
        bool credited = false; // the game said it paid it
    };

    struct Settings {
        AdUnitSettings defaults;
        std::map<std::string, AdUnitSettings> formats; // by format name
        std::map<std::string, AdUnitSettings> units;   // by unit id, over the format's
        // Adapters the mobile-ads network reports at initialisation, each ready.
        std::vector<std::string> adapters{"com.google.android.gms.ads.MobileAds",
                                          "HouseAdsAdapter"};
        bool consentRequired = false; // the region of players without debug settings
        std::uint32_t seed = 1;
    };

    AdServer(std::vector<AdCreative> creatives, Settings settings);

    // content/ads/house_ads.json (the creatives) and content/ads/server.json (settings,
    // optional). Null with `error` naming the file and key when one cannot be read.
    static std::unique_ptr<AdServer> fromContent(const std::filesystem::path& contentDir,
                                                 std::string& error);

    // A settings file of the shape of content/ads/server.json; keys it leaves out keep the
    // built-in values. Nothing, with `error` naming the file and key, when it cannot be read.
    static std::optional<Settings> readSettings(const std::filesystem::path& file,
                                                std::string& error);
    // Replaces every setting (for the ads asked for from now on).
    void useSettings(Settings settings);

    // Waits the unit's latency (cut short when `cancel` is cancelled), then answers.
    AdServerReply handle(const std::string& path, const std::string& body,
                         const HttpCancel* cancel = nullptr);
    // The ledger, oldest grant first.
    std::vector<Grant> grants() const;

    // The settings of a unit of a format (unit over format over defaults).
    AdUnitSettings unitSettings(const std::string& unit, const std::string& format) const;
    void setUnitSettings(const std::string& unit, AdUnitSettings settings);
    void setFormatSettings(const std::string& format, AdUnitSettings settings);
    void setAdapters(std::vector<std::string> adapters);
    void setConsentRequired(bool required);

    static const std::vector<std::string>& formatNames();

private:
    struct Issued {
        std::string format;
        AdUnitSettings unit;
        int rewardsGranted = 0;
        bool impression = false;
    };
    AdServerReply answer(const std::string& path, const nlohmann::json& request);
    AdServerReply adRequest(const nlohmann::json& request);
    AdServerReply event(const nlohmann::json& request);
    AdServerReply consent(const nlohmann::json& request);
    AdServerReply rewards(const nlohmann::json& request);
    AdServerReply credited(const nlohmann::json& request);
    int latencyOf(const std::string& path, const nlohmann::json& request) const;
    // Unit over format over defaults; under the lock.
    const AdUnitSettings& settingsOf(const std::string& unit, const std::string& format) const;

    std::vector<AdCreative> creatives_;
    mutable std::mutex mutex_;
    Settings settings_;
    std::mt19937 random_;
    std::uint64_t nextId_ = 1;
    std::map<std::string, Issued> issued_;
    std::deque<std::string> issuedOrder_;             // oldest first, so the table stays bounded
    std::map<std::string, std::size_t> nextCreative_; // by format: round robin
    std::map<std::string, Grant> grants_;
    std::deque<std::string> grantOrder_; // oldest first, so the ledger stays bounded
};

} // namespace kv
