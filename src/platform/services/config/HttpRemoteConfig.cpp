/*
 * Fetches a JSON object of settings over HTTP on a worker thread and answers typed reads from it
 * on the main thread. A fetch posts its outcome to the main-thread queue and ends in complete,
 * which swaps in the new values and calls the handler. When the fetch fails or is abandoned,
 * fallback supplies the cached values or else an empty object, from which every getter returns its
 * default. fetching_, fetch_, values_ and warned_ are touched only on the main thread, so they
 * need no lock.
 */
#include "platform/services/config/HttpRemoteConfig.h"

#include "platform/core/Log.h"
#include "platform/device/UrlOpener.h"
#include "platform/scene/ContentFiles.h"
#include "platform/services/HttpCall.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/store/DamagedFileMover.h"
#include "platform/store/DataFile.h"

#include <cmath>

namespace kv {

HttpRemoteConfig::HttpRemoteConfig(std::string address, std::chrono::milliseconds timeout,
                                   std::filesystem::path dataFolder,
                                   std::shared_ptr<MainThreadQueue> queue)
    : address_(std::move(address)), timeout_(timeout), queue_(std::move(queue)) {
    // Without a data folder cacheFile_ stays empty, which turns off both the writing in keep and
    // the reading in fallback.
    if (!dataFolder.empty())
        cacheFile_ = dataFolder / kCacheFile;
}

HttpRemoteConfig::~HttpRemoteConfig() {
    // The worker's job uses this object; cancelling first ends its HTTP call early, so the join in
    // worker_'s destructor is short.
    cancel_.cancel();
}

void HttpRemoteConfig::initializeAsync(
    CallbackReceiver receiver, std::function<void(const std::optional<std::string>&)> done) {
    // Begun before the job is handed over and ended after its result is posted, so there is no gap
    // between the two.
    queue_->workBegun();
    worker_.run([this, receiver, done, address = address()] {
        std::optional<std::string> error;
        std::string path;
        // An empty address is not an error; the cache folder is made in that case too.
        if (!address.empty() && HttpCall::splitAddress(address, path).empty())
            error = "the remote settings address " + UrlOpener::excerpt(address) +
                    " is not an http or https address";
        else if (!cacheFile_.empty()) {
            std::error_code ec;
            std::filesystem::create_directories(cacheFile_.parent_path(), ec);
            if (ec)
                error = "the cache folder " + cacheFile_.parent_path().string() +
                        " cannot be made: " + ec.message();
        }
        queue_->post(receiver, [done, error] {
            if (done)
                done(error);
        });
        queue_->workEnded();
    });
}

void HttpRemoteConfig::setAddress(std::string address) {
    std::lock_guard lock(addressMutex_);
    address_ = std::move(address);
}

std::string HttpRemoteConfig::address() const {
    std::lock_guard lock(addressMutex_);
    return address_;
}

void HttpRemoteConfig::setFetchCompleted(CallbackReceiver receiver,
                                         std::function<void(ConfigOrigin)> handler) {
    handlerReceiver_ = receiver;
    handler_ = std::move(handler);
}

void HttpRemoteConfig::fetchConfigs() {
    // A second call while one is under way is ignored; the running fetch still completes once.
    if (fetching_)
        return;
    fetching_ = true;
    // The job carries its number: if fetch 1 is abandoned, fetch_ becomes 2 and the late answer,
    // still holding 1, no longer matches.
    const int fetch = ++fetch_;
    // Goes with the post as its receiver, so the lambda does not run on a destroyed object.
    std::weak_ptr<int> alive = token_;
    queue_->workBegun();
    // The address is copied here, so a later setAddress affects only the next fetch.
    worker_.run([this, fetch, alive, address = address()] {
        std::string path;
        const std::string base = HttpCall::splitAddress(address, path);
        // Shared, not copied, on its way to the main thread: a document is a deep tree.
        auto doc = std::make_shared<nlohmann::json>();
        // An empty problem marks success on the main thread, so a failing branch has to set a
        // text.
        std::string problem;
        if (address.empty()) {
            problem = "no remote settings address is set";
        } else if (base.empty()) {
            problem = UrlOpener::excerpt(address) + " is not an http or https address";
        } else {
            HttpResult r = HttpCall::get(base, path, timeout_, &cancel_);
            if (!r.ok()) {
                problem = r.outcome == HttpResult::Outcome::Answered
                              ? "the server answered with status " + std::to_string(r.status)
                              : r.detail;
            } else if (auto values = readDocument(r.body, problem)) {
                *doc = std::move(*values);
            }
        }
        queue_->post(alive, [this, fetch, doc, problem, address] {
            const bool good = problem.empty();
            if (good)
                keep(*doc); // for a later start without the network, also when it came late
            if (fetch != fetch_ || !fetching_)
                return; // abandoned: the run goes on with what it was given
            if (good)
                return complete(ConfigOrigin::Remote, std::move(*doc));
            // Having no address is a normal setup and falls back without a warning.
            if (!address.empty())
                Log::warning("The remote settings could not be fetched from " +
                             UrlOpener::excerpt(address) + ": " + problem);
            auto [origin, values] = fallback();
            complete(origin, std::move(values));
        });
        queue_->workEnded();
    });
}

std::optional<nlohmann::json> HttpRemoteConfig::readDocument(std::string_view text,
                                                             std::string& problem) {
    std::string why;
    std::optional<nlohmann::json> doc = ContentFiles::parse(text, why);
    if (!doc) {
        problem = "the answer is not JSON (" + why + ")";
        return std::nullopt;
    }
    // Getters look keys up by name, so an array or a bare value is refused.
    if (!doc->is_object()) {
        problem = "the answer is not a JSON object";
        return std::nullopt;
    }
    return doc;
}

std::optional<nlohmann::json> HttpRemoteConfig::readCache(std::string_view text,
                                                          std::string& problem) {
    std::string why;
    std::optional<nlohmann::json> cache = ContentFiles::parse(text, why);
    if (!cache) {
        problem = "it is not JSON (" + why + ")";
        return std::nullopt;
    }
    // end() stands for "not found" when the root is no object, so one test covers both cases.
    auto values = cache->is_object() ? cache->find("values") : cache->end();
    if (values == cache->end() || !values->is_object()) {
        problem = "it holds no {\"values\": {...}}";
        return std::nullopt;
    }
    return std::move(*values);
}

void HttpRemoteConfig::keep(const nlohmann::json& values) {
    if (cacheFile_.empty())
        return;
    // The wrapper is what readCache looks for. Bad UTF-8 is replaced, since a strict dump would
    // throw.
    const std::string text = nlohmann::json{{"values", values}}.dump(
                                 -1, ' ', false, nlohmann::json::error_handler_t::replace) +
                             "\n";
    // Written whole or not at all: on a full disk the last good settings stay.
    if (std::string why = DataFile::write(cacheFile_, text); !why.empty())
        Log::warning("The remote settings cache " + cacheFile_.string() + " cannot be written (" +
                     why + "); the one from before is kept");
}

void HttpRemoteConfig::abandonFetch() {
    if (!fetching_)
        return;
    // Makes the running job's answer stale: it can still be cached but will not replace the values
    // set here.
    ++fetch_;
    Log::warning("The remote settings did not arrive in time from " +
                 UrlOpener::excerpt(address()) + "; the cached or default values are used");
    auto [origin, values] = fallback();
    complete(origin, std::move(values));
}

std::pair<ConfigOrigin, nlohmann::json> HttpRemoteConfig::fallback() {
    if (cacheFile_.empty())
        return {ConfigOrigin::Default, nlohmann::json::object()};
    const DataFile::Contents c = DataFile::read(cacheFile_, kMaxCacheBytes);
    // A missing file is ordinary on a first run and is not logged.
    if (c.status == DataFile::Status::Missing)
        return {ConfigOrigin::Default, nlohmann::json::object()};
    // A file that cannot be read stays in place; only one whose content is damaged is moved aside
    // below.
    if (c.status == DataFile::Status::Unreadable) {
        Log::error("The remote settings cache " + cacheFile_.string() + " " + c.problem +
                   "; the default values are used");
        return {ConfigOrigin::Default, nlohmann::json::object()};
    }
    // Stands when the read itself failed; readCache overwrites it when the text is at fault.
    std::string problem = "it " + c.problem;
    if (c.ok())
        if (auto values = readCache(c.text, problem))
            return {ConfigOrigin::Cached, std::move(*values)};
    std::error_code ec;
    const auto kept = DamagedFileMover::moveAside(cacheFile_, ec);
    Log::error("The remote settings cache " + cacheFile_.string() + " is damaged (" + problem +
               "); " +
               (ec ? "it cannot be moved aside (" + ec.message() + ")"
                   : "it was moved to " + kept.string()) +
               " and the default values are used");
    return {ConfigOrigin::Default, nlohmann::json::object()};
}

void HttpRemoteConfig::complete(ConfigOrigin origin, nlohmann::json values) {
    // The flag is cleared and the values are set before the handler runs, so the handler can read
    // them or start another fetch.
    fetching_ = false;
    values_ = std::move(values);
    // Each key can be reported again for the new values.
    warned_.clear();
    if (handler_ && handlerReceiver_.alive())
        handler_(origin);
}

void HttpRemoteConfig::wrongValue(const std::string& key, const char* expected) {
    // insert gives false for a key already reported. The at() below relies on the caller having
    // found the key.
    if (!warned_.insert(key).second)
        return;
    std::string value =
        values_.at(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (value.size() > 80) // one log line, whatever the document holds
        value = value.substr(0, 80) + "... (" + std::to_string(value.size()) + " characters)";
    Log::warning("The remote setting '" + key + "' is " + value + ", not " + expected +
                 "; its default is used");
}

// Accepts a JSON boolean or the exact texts "true" and "false"; "True" or 1 is reported and gives
// the default.
bool HttpRemoteConfig::getBool(const std::string& key, bool defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    if (it->is_boolean())
        return it->get<bool>();
    // The service's values travel as texts on some platforms.
    if (it->is_string() && (*it == "true" || *it == "false"))
        return *it == "true";
    wrongValue(key, "true or false");
    return defaultValue;
}

float HttpRemoteConfig::getFloat(const std::string& key, float defaultValue, float min, float max) {
    auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    if (it->is_number()) {
        const double v = it->get<double>();
        // Compared as a double before narrowing, bounds included: 1e39 fails the default maximum
        // of 3.0e38 instead of overflowing the float.
        if (std::isfinite(v) && v >= min && v <= max)
            return static_cast<float>(v);
    }
    // Also reached by texts: "1.5" is not converted.
    wrongValue(key, "a number in range");
    return defaultValue;
}

std::string HttpRemoteConfig::getString(const std::string& key, const std::string& defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    // Numbers and booleans are not turned into text.
    if (it->is_string())
        return it->get<std::string>();
    wrongValue(key, "a text");
    return defaultValue;
}

} // namespace kv
