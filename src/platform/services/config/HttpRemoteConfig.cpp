#include "platform/services/config/HttpRemoteConfig.h"

#include "platform/core/Log.h"
#include "platform/services/HttpCall.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/store/DamagedFileMover.h"

#include <cmath>
#include <fstream>

namespace kv {

HttpRemoteConfig::HttpRemoteConfig(std::string address, std::chrono::milliseconds timeout,
                                   std::filesystem::path dataFolder,
                                   std::shared_ptr<MainThreadQueue> queue)
    : address_(std::move(address)), timeout_(timeout), queue_(std::move(queue)) {
    if (!dataFolder.empty())
        cacheFile_ = dataFolder / kCacheFile;
}

void HttpRemoteConfig::initializeAsync(
    CallbackReceiver receiver, std::function<void(const std::optional<std::string>&)> done) {
    queue_->workBegun();
    worker_.run([this, receiver, done, address = address()] {
        std::optional<std::string> error;
        std::string path;
        if (!address.empty() && HttpCall::splitAddress(address, path).empty())
            error = "the remote settings address '" + address + "' is not an http or https address";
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
    if (fetching_)
        return;
    fetching_ = true;
    const int fetch = ++fetch_;
    std::weak_ptr<int> alive = token_;
    queue_->workBegun();
    worker_.run([this, fetch, alive, address = address()] {
        std::string path;
        const std::string base = HttpCall::splitAddress(address, path);
        nlohmann::json doc;
        std::string problem;
        if (address.empty()) {
            problem = "no remote settings address is set";
        } else if (base.empty()) {
            problem = "'" + address + "' is not an http or https address";
        } else {
            HttpResult r = HttpCall::get(base, path, timeout_);
            if (!r.ok()) {
                problem = r.outcome == HttpResult::Outcome::Answered
                              ? "the server answered with status " + std::to_string(r.status)
                              : r.detail;
            } else {
                doc = nlohmann::json::parse(r.body, nullptr, false);
                if (doc.is_discarded() || !doc.is_object())
                    problem = "the answer is not a JSON object";
            }
        }
        queue_->post(alive, [this, fetch, doc = std::move(doc), problem, address] {
            const bool good = problem.empty();
            if (good && !cacheFile_.empty()) {
                // Kept for a later start without the network, also when it came too late.
                nlohmann::json cache{{"values", doc}};
                const std::string temp = cacheFile_.string() + ".tmp";
                std::ofstream(temp, std::ios::trunc) << cache.dump() << '\n';
                std::error_code ec;
                std::filesystem::rename(temp, cacheFile_, ec);
                if (ec)
                    Log::warning("The remote settings cache " + cacheFile_.string() +
                                 " cannot be written: " + ec.message());
            }
            if (fetch != fetch_ || !fetching_)
                return; // abandoned: the run goes on with what it was given
            if (good)
                return complete(ConfigOrigin::Remote, doc);
            if (!address.empty())
                Log::warning("The remote settings could not be fetched from " + address + ": " +
                             problem);
            auto [origin, values] = fallback();
            complete(origin, std::move(values));
        });
        queue_->workEnded();
    });
}

void HttpRemoteConfig::abandonFetch() {
    if (!fetching_)
        return;
    ++fetch_;
    Log::warning("The remote settings did not arrive in time from " + address() +
                 "; the cached or default values are used");
    auto [origin, values] = fallback();
    complete(origin, std::move(values));
}

std::pair<ConfigOrigin, nlohmann::json> HttpRemoteConfig::fallback() {
    if (cacheFile_.empty() || !std::filesystem::exists(cacheFile_))
        return {ConfigOrigin::Default, nlohmann::json::object()};
    nlohmann::json cache;
    {
        std::ifstream in(cacheFile_);
        cache = nlohmann::json::parse(in, nullptr, false);
    }
    if (!cache.is_discarded() && cache.is_object() && cache.contains("values") &&
        cache["values"].is_object())
        return {ConfigOrigin::Cached, cache["values"]};
    std::error_code ec;
    const auto kept = DamagedFileMover::moveAside(cacheFile_, ec);
    Log::error("The remote settings cache " + cacheFile_.string() +
               " is damaged; it was moved to " + kept.string() +
               " and the default values are used");
    return {ConfigOrigin::Default, nlohmann::json::object()};
}

void HttpRemoteConfig::complete(ConfigOrigin origin, nlohmann::json values) {
    fetching_ = false;
    values_ = std::move(values);
    warned_.clear();
    if (handler_ && handlerReceiver_.alive())
        handler_(origin);
}

void HttpRemoteConfig::wrongValue(const std::string& key, const char* expected) {
    if (warned_.insert(key).second)
        Log::warning("The remote setting '" + key + "' is " + values_[key].dump() + ", not " +
                     expected + "; its default is used");
}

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
        if (std::isfinite(v) && v >= min && v <= max)
            return static_cast<float>(v);
    }
    wrongValue(key, "a number in range");
    return defaultValue;
}

std::string HttpRemoteConfig::getString(const std::string& key, const std::string& defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    if (it->is_string())
        return it->get<std::string>();
    wrongValue(key, "a text");
    return defaultValue;
}

} // namespace kv
