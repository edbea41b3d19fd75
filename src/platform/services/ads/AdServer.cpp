/*
 * Answers the ad protocol out of memory: a request is parsed, delayed by the latency its settings
 * ask for, then answered under one mutex. An ad request picks a creative and records the issued ad
 * with a copy of its settings. Event reports find that record by id and may write a reward into
 * the ledger, which the reward queries read and mark as credited. Everything reached through
 * `answer` expects the mutex to be held already, so it must not call the public setters or getters
 * that lock it again. Both tables drop their oldest entry when they outgrow their limit.
 */
#include "platform/services/ads/AdServer.h"

#include "platform/scene/ContentFiles.h"
#include "platform/services/HttpCancel.h"
#include "platform/store/DataFile.h"

#include <nlohmann/json.hpp>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace kv {

namespace {
constexpr std::size_t kIssuedKept = 2000;  // ads remembered for their event reports
constexpr std::size_t kGrantsKept = 20000; // rewards remembered for a game that restarts
constexpr std::size_t kIdsPerQuery = 100;
constexpr std::size_t kEchoed = 64; // of a request's text in an error message

using json = nlohmann::json;

// Text from a request may hold anything; what goes back is always valid JSON.
std::string dumpSafe(const json& j) {
    // The `replace` handler swaps invalid UTF-8 for the replacement character, where a plain
    // `dump()` would throw. The first three arguments are the library's defaults: compact output,
    // no ASCII escaping.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

AdServerReply error(int status, const std::string& message) {
    return {status, dumpSafe(json{{"error", message}})};
}

// Cuts by bytes, so a 70-byte text comes back as its first 64 bytes plus "...". The cut can split
// a multi-byte character, which is why the result has to go out through `dumpSafe`.
std::string echo(const std::string& text) {
    return text.size() <= kEchoed ? text : text.substr(0, kEchoed) + "...";
}

std::optional<json> readJsonFile(const std::filesystem::path& file, std::string& error) {
    const DataFile::Contents c = DataFile::read(file, 16u << 20);
    if (!c.ok()) {
        error = file.string() + ": " +
                (c.status == DataFile::Status::Missing ? "cannot be opened" : c.problem);
        return std::nullopt;
    }
    std::string problem;
    auto doc = ContentFiles::parse(c.text, problem);
    if (!doc)
        error = file.string() + ": " + problem;
    return doc;
}

// Without a cancel object this sleeps the full time. With one, it polls the object's descriptor,
// so that a cancellation can end the wait early.
void waitFor(int ms, const HttpCancel* cancel) {
    if (!cancel) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    // A fixed deadline on the steady clock keeps the total right when `poll` returns early, for
    // example on a signal: the loop works out what is left and waits again.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!cancel->cancelled()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return;
        // The cast above drops fractions, so 5.7 ms left reads as 5. Adding 1 polls for 6 ms and
        // passes the deadline in one go instead of waking just before it.
        pollfd fd{cancel->fd(), POLLIN, 0};
        ::poll(&fd, 1, static_cast<int>(left.count()) + 1);
    }
}

// Reads one table of named settings, each entry starting from `base`. A missing table is fine and
// leaves `out` alone. On a bad entry, `out` may already hold the ones before it, so the caller has
// to discard it.
bool readSettingsTable(const json& j, const char* key, const AdUnitSettings& base,
                       std::map<std::string, AdUnitSettings>& out, std::string& error) {
    // This check has to come first: `[]` on a const JSON object requires the key to exist.
    if (!j.contains(key))
        return true;
    if (!j[key].is_object()) {
        error = std::string("/") + key + ": expected an object";
        return false;
    }
    for (const auto& [name, value] : j[key].items()) {
        auto s = AdUnitSettings::fromJson(value, base, error);
        if (!s) {
            // Puts the path in front of the inner message, so a problem in the `banner` entry of
            // `formats` starts with "/formats/banner/".
            error = std::string("/") + key + "/" + name + "/" + error;
            return false;
        }
        out[name] = *s;
    }
    return true;
}

// A missing key and a value that is not text both give an empty string, so a numeric `unit` is
// refused just like an absent one.
std::string textOf(const json& j, const char* key) {
    return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}
} // namespace

const std::vector<std::string>& AdServer::formatNames() {
    static const std::vector<std::string> names{"interstitial", "rewarded", "app_open", "banner",
                                                "mrec"};
    return names;
}

// The generator is seeded from the member `settings_`, since the parameter has been moved from by
// then. This relies on `settings_` being declared before `random_` in the class.
AdServer::AdServer(std::vector<AdCreative> creatives, Settings settings)
    : creatives_(std::move(creatives)), settings_(std::move(settings)), random_(settings_.seed) {}

std::unique_ptr<AdServer> AdServer::fromContent(const std::filesystem::path& contentDir,
                                                std::string& error) {
    const auto adsDir = contentDir / "ads";
    const auto creativesFile = adsDir / "house_ads.json";
    auto doc = readJsonFile(creativesFile, error);
    if (!doc)
        return nullptr;
    // The object test must run first, because `[]` with a text key throws on a list or a number.
    // On an object without the key it inserts null, which then fails the list test.
    if (!doc->is_object() || !(*doc)["creatives"].is_array()) {
        error = creativesFile.string() + ": /creatives: expected a list of creatives";
        return nullptr;
    }
    std::vector<AdCreative> creatives;
    for (std::size_t i = 0; i < (*doc)["creatives"].size(); ++i) {
        auto c = AdCreative::fromJson((*doc)["creatives"][i], error);
        if (!c) {
            // The index counts from 0, so the third creative is reported as /creatives/2/. One bad
            // creative fails the whole load.
            error = creativesFile.string() + ": /creatives/" + std::to_string(i) + "/" + error;
            return nullptr;
        }
        creatives.push_back(std::move(*c));
    }

    Settings settings;
    const auto settingsFile = adsDir / "server.json";
    // An absent settings file leaves the built-in settings, but one that exists and cannot be read
    // fails the load rather than falling back.
    if (std::filesystem::exists(settingsFile)) {
        auto read = readSettings(settingsFile, error);
        if (!read)
            return nullptr;
        settings = std::move(*read);
    }
    return std::make_unique<AdServer>(std::move(creatives), std::move(settings));
}

std::optional<AdServer::Settings> AdServer::readSettings(const std::filesystem::path& file,
                                                         std::string& error) {
    auto s = readJsonFile(file, error);
    if (!s)
        return std::nullopt;
    // `what` can be `error` itself, as in `fail(error)` below. That works because the right-hand
    // side is built in full before it is assigned.
    auto fail = [&](const std::string& what) {
        error = file.string() + ": " + what;
        return std::nullopt;
    };
    if (!s->is_object())
        return fail("expected an object");
    Settings settings;
    // The defaults are read before the tables because each entry of both tables starts from them.
    // Reading them later would leave the entries on the built-in values.
    if (s->contains("defaults")) {
        auto d = AdUnitSettings::fromJson((*s)["defaults"], settings.defaults, error);
        if (!d)
            return fail("/defaults/" + error);
        settings.defaults = *d;
    }
    if (!readSettingsTable(*s, "formats", settings.defaults, settings.formats, error) ||
        !readSettingsTable(*s, "units", settings.defaults, settings.units, error))
        return fail(error);
    if (s->contains("consentRequired")) {
        if (!(*s)["consentRequired"].is_boolean())
            return fail("/consentRequired: expected true or false");
        settings.consentRequired = (*s)["consentRequired"].get<bool>();
    }
    return settings;
}

void AdServer::useSettings(Settings settings) {
    std::lock_guard lock(mutex_);
    settings_ = std::move(settings);
    // Reseeding restarts the random sequence, so the same settings and the same requests repeat
    // the same chances. Ids, creative rotation, issued ads and the ledger carry on unchanged.
    random_.seed(settings_.seed);
}

// Returns a copy, since the reference from `settingsOf` may be used only while the lock is held.
AdUnitSettings AdServer::unitSettings(const std::string& unit, const std::string& format) const {
    std::lock_guard lock(mutex_);
    return settingsOf(unit, format);
}

// The first match supplies the whole record; nothing is merged. A unit with its own entry ignores
// its format's entry, and keys missing from a unit read from file come from the defaults.
const AdUnitSettings& AdServer::settingsOf(const std::string& unit,
                                           const std::string& format) const {
    if (auto u = settings_.units.find(unit); u != settings_.units.end())
        return u->second;
    if (auto f = settings_.formats.find(format); f != settings_.formats.end())
        return f->second;
    return settings_.defaults;
}

void AdServer::setUnitSettings(const std::string& unit, AdUnitSettings settings) {
    std::lock_guard lock(mutex_);
    settings_.units[unit] = std::move(settings);
}

void AdServer::setFormatSettings(const std::string& format, AdUnitSettings settings) {
    std::lock_guard lock(mutex_);
    settings_.formats[format] = std::move(settings);
}

void AdServer::setAdapters(std::vector<std::string> adapters) {
    std::lock_guard lock(mutex_);
    settings_.adapters = std::move(adapters);
}

void AdServer::setConsentRequired(bool required) {
    std::lock_guard lock(mutex_);
    settings_.consentRequired = required;
}

// Takes the lock itself, directly or through `unitSettings`, so it must be called without it. An
// event uses the latency stored with its ad, or 0 for an unknown id; the other paths use the
// default latency.
int AdServer::latencyOf(const std::string& path, const json& request) const {
    if (path == "/v1/ads")
        return unitSettings(textOf(request, "unit"), textOf(request, "format")).latencyMs;
    if (path == "/v1/events") {
        std::lock_guard lock(mutex_);
        auto it = issued_.find(textOf(request, "id"));
        return it == issued_.end() ? 0 : it->second.unit.latencyMs;
    }
    std::lock_guard lock(mutex_);
    return settings_.defaults.latencyMs;
}

AdServerReply AdServer::handle(const std::string& path, const std::string& body,
                               const HttpCancel* cancel) {
    try {
        // The same reader as content: never throws, refuses nesting deeper than it allows.
        ContentProblems problems;
        std::optional<json> request = ContentFiles::parse(body, "", problems);
        if (!request)
            return error(400, "the request is not JSON (" + problems.front().where + ")");
        if (!request->is_object())
            return error(400, "the request must be a JSON object");
        // Outside the lock, so one slow unit holds up no other.
        if (int ms = latencyOf(path, *request); ms > 0)
            waitFor(ms, cancel);
        // The settings may have changed during the wait, so the answer uses the current ones. A
        // cancelled wait still gets here, and its request still takes effect.
        std::lock_guard lock(mutex_);
        return answer(path, *request);
    } catch (...) {
        // Whatever a request held, its sender learns no more than this.
        return error(400, "the request cannot be understood");
    }
}

std::vector<AdServer::Grant> AdServer::grants() const {
    std::lock_guard lock(mutex_);
    std::vector<Grant> out;
    // `at` would throw for an id without an entry, so `grantOrder_` and `grants_` must be changed
    // together, as `event` does.
    for (const std::string& id : grantOrder_)
        out.push_back(grants_.at(id));
    return out;
}

AdServerReply AdServer::answer(const std::string& path, const json& request) {
    if (path == "/v1/init") {
        json adapters = json::object();
        if (textOf(request, "network") == "admob")
            for (const auto& name : settings_.adapters)
                adapters[name] = {{"ready", true}, {"description", "Ready"}};
        return {200,
                dumpSafe(json{{"network", textOf(request, "network")}, {"adapters", adapters}})};
    }
    if (path == "/v1/ads")
        return adRequest(request);
    if (path == "/v1/events")
        return event(request);
    if (path == "/v1/consent")
        return consent(request);
    if (path == "/v1/rewards")
        return rewards(request);
    if (path == "/v1/rewards/credited")
        return credited(request);
    // Forms and ads share one counter, so a form requested after "ad-1" is "consent-2" and the
    // next ad is "ad-3".
    if (path == "/v1/consent/form")
        return {200, json{{"formId", "consent-" + std::to_string(nextId_++)},
                          {"title", "Your privacy"},
                          {"text", "Korvessa and its ad partners may use data from this device "
                                   "to show ads that fit you. You can change this at any time."}}
                         .dump()};
    return error(404, "no such service: " + echo(path));
}

AdServerReply AdServer::adRequest(const json& request) {
    const std::string unit = textOf(request, "unit");
    const std::string format = textOf(request, "format");
    if (unit.empty())
        return error(400, "unit: an ad request needs a unit id");
    const auto& names = formatNames();
    if (std::find(names.begin(), names.end(), format) == names.end())
        return error(400, "format: unknown ad format '" + echo(format) + "'");

    // A copy, because it is stored with the issued ad below: later changes to the settings do not
    // alter what that ad grants.
    const AdUnitSettings s = settingsOf(unit, format);

    // Draws lie in [0, 1), so a `failRate` of 0.25 fails about one request in four. Rates that
    // decide by themselves skip the draw, so changing one shifts the random sequence for later
    // requests.
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    if (s.failRate > 0 && chance(random_) < s.failRate)
        return error(500, "injected server error");
    if (s.malformed)
        return {200, "{\"id\": \"truncated"};
    std::vector<const AdCreative*> fitting;
    for (const auto& c : creatives_)
        if (c.servesFormat(format))
            fitting.push_back(&c);
    if (fitting.empty() || s.fill <= 0 || (s.fill < 1 && chance(random_) >= s.fill))
        return {204, ""};

    // The counter moves on only when an ad is served, so requests without fill skip no creative.
    // With three fitting creatives a format gets 0, 1, 2, then 0 again.
    const AdCreative& creative = *fitting[nextCreative_[format]++ % fitting.size()];
    const std::string id = "ad-" + std::to_string(nextId_++);
    issued_[id] = {format, s};
    issuedOrder_.push_back(id);
    // The 2001st ad pushes out the oldest, whose later event reports then get a 404.
    if (issuedOrder_.size() > kIssuedKept) {
        issued_.erase(issuedOrder_.front());
        issuedOrder_.pop_front();
    }
    json ad{{"id", id},
            {"format", format},
            {"creative", creative.toJson()},
            {"revenue", s.revenue},
            {"currency", "USD"},
            {"network", "House"},
            {"expiresInSeconds", s.expiresInSeconds}};
    if (format == "rewarded")
        ad["reward"] = {{"label", s.rewardLabel}, {"amount", s.rewardAmount}};
    return {200, ad.dump()};
}

AdServerReply AdServer::event(const json& request) {
    const std::string id = textOf(request, "id");
    const std::string kind = textOf(request, "event");
    auto it = issued_.find(id);
    if (it == issued_.end())
        return error(404, "no ad with id '" + echo(id) + "'");
    if (kind != "impression" && kind != "click" && kind != "close" && kind != "reward")
        return error(400, "event: unknown ad event '" + echo(kind) + "'");
    Issued& ad = it->second;
    if (kind == "impression")
        ad.impression = true;
    json reply{{"ok", true}};
    // With "twice", a `reward` event and a `close` event each grant. With "never", a `reward`
    // event is still answered ok, but without a reward.
    const bool grants = ad.format == "rewarded" && ad.unit.reward != "never" &&
                        (kind == "reward" || (kind == "close" && ad.unit.reward == "twice"));
    if (kind == "reward" && ad.format != "rewarded")
        return error(409, "ad '" + id + "' carries no reward");
    if (grants) {
        if (ad.rewardsGranted > 0 && ad.unit.reward == "once")
            return error(409, "the reward of ad '" + id + "' was already granted");
        ++ad.rewardsGranted;
        reply["reward"] = {{"label", ad.unit.rewardLabel}, {"amount", ad.unit.rewardAmount}};
        // One ledger entry per ad, however often it grants. A new entry starts at 0 and is counted
        // below, so `reward` then `close` under "twice" leaves one entry with `times` at 2.
        auto [grant, fresh] = grants_.try_emplace(id);
        if (fresh) {
            grant->second = {id, ad.unit.rewardLabel, ad.unit.rewardAmount, 0, false};
            grantOrder_.push_back(id);
            // The new id is at the back of the queue, so dropping the front leaves `grant` valid
            // for the increment that follows.
            if (grantOrder_.size() > kGrantsKept) {
                grants_.erase(grantOrder_.front());
                grantOrder_.pop_front();
            }
        }
        ++grant->second.times;
    }
    return {200, reply.dump()};
}

namespace {
// The ids of a ledger request, or an error.
std::optional<std::vector<std::string>> idsOf(const json& request, AdServerReply& bad) {
    auto it = request.find("ids");
    if (it == request.end() || !it->is_array() || it->size() > kIdsPerQuery) {
        bad = error(400, "ids: a list of at most " + std::to_string(kIdsPerQuery) + " ad ids");
        return std::nullopt;
    }
    std::vector<std::string> ids;
    for (const json& id : *it) {
        if (!id.is_string()) {
            bad = error(400, "ids: every ad id is a text");
            return std::nullopt;
        }
        ids.push_back(id.get<std::string>());
    }
    return ids;
}
} // namespace

AdServerReply AdServer::rewards(const json& request) {
    AdServerReply bad;
    auto ids = idsOf(request, bad);
    if (!ids)
        return bad;
    json list = json::array();
    for (const std::string& id : *ids) {
        json entry{{"id", id}};
        // The ledger is asked first, because a granted ad can still be in `issued_` and would
        // otherwise read as pending. A credited entry carries no reward, which leaves the game
        // nothing to pay again.
        if (auto g = grants_.find(id); g != grants_.end()) {
            entry["state"] = g->second.credited ? "credited" : "granted";
            if (!g->second.credited)
                entry["reward"] = {{"label", g->second.label}, {"amount", g->second.amount}};
        } else if (auto ad = issued_.find(id);
                   ad != issued_.end() && ad->second.format == "rewarded") {
            entry["state"] = "pending";
        } else {
            entry["state"] = "unknown";
        }
        list.push_back(std::move(entry));
    }
    return {200, dumpSafe(json{{"rewards", std::move(list)}})};
}

AdServerReply AdServer::credited(const json& request) {
    AdServerReply bad;
    auto ids = idsOf(request, bad);
    if (!ids)
        return bad;
    int marked = 0;
    // Unknown and already credited ids are passed over, so a repeated report does no harm: the
    // same id listed twice counts once, and sending the list again counts 0.
    for (const std::string& id : *ids)
        if (auto g = grants_.find(id); g != grants_.end() && !g->second.credited) {
            g->second.credited = true;
            ++marked;
        }
    return {200, json{{"ok", true}, {"credited", marked}}.dump()};
}

AdServerReply AdServer::consent(const json& request) {
    bool required = settings_.consentRequired;
    // Debug geography applies only to the devices it lists, as on the phones.
    const std::string device = textOf(request, "device");
    const std::string geography = textOf(request, "debugGeography");
    bool listed = false;
    if (request.contains("testDevices") && request["testDevices"].is_array())
        for (const auto& d : request["testDevices"])
            listed = listed || (d.is_string() && d.get<std::string>() == device);
    // A listed device can be switched either way: "eea" requires consent even where the setting
    // says no, and "not_eea" lifts it. Any other value keeps the setting.
    if (listed && geography == "eea")
        required = true;
    else if (listed && geography == "not_eea")
        required = false;
    // Only the JSON value true matches here; 1 or "true" does not. The form is then withheld,
    // while `consentRequired` is still reported as worked out above.
    if (request.contains("underAgeOfConsent") && request["underAgeOfConsent"] == true)
        return {200, json{{"consentRequired", required}, {"formAvailable", false}}.dump()};
    return {200, json{{"consentRequired", required}, {"formAvailable", true}}.dump()};
}

} // namespace kv
