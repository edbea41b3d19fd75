#include "platform/services/ServiceSettings.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace kv {

namespace {
ServiceSettings& installed() {
    static ServiceSettings s;
    return s;
}
} // namespace

const ServiceSettings& ServiceSettings::current() {
    return installed();
}
void ServiceSettings::use(ServiceSettings settings) {
    installed() = std::move(settings);
}

ServiceSettings ServiceSettings::read(const std::filesystem::path& dataFolder) {
    ServiceSettings s;
    const auto file = dataFolder / kFileName;
    std::ifstream in(file);
    if (!in)
        return s;
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::error("The service settings " + file.string() +
                   " are not a JSON object; the built-in settings are used");
        return s;
    }
    auto wrong = [&](const char* key, const char* expected) {
        Log::warning("The service setting '" + std::string(key) + "' in " + file.string() +
                     " must be " + expected + "; its default is used");
    };
    auto text = [&](const char* key, std::string& out) {
        if (!j.contains(key))
            return;
        if (j[key].is_string())
            out = j[key].get<std::string>();
        else
            wrong(key, "a text");
    };
    auto seconds = [&](const char* key, double& out) {
        if (!j.contains(key))
            return;
        if (j[key].is_number() && j[key].get<double>() > 0 && j[key].get<double>() <= 120)
            out = j[key].get<double>();
        else
            wrong(key, "a number of seconds above 0 and at most 120");
    };
    text("adServer", s.adServer);
    seconds("adTimeoutSeconds", s.adTimeoutSeconds);
    text("configServer", s.configServer);
    seconds("configTimeoutSeconds", s.configTimeoutSeconds);
    if (j.contains("debugConsent")) {
        if (j["debugConsent"].is_boolean())
            s.debugConsent = j["debugConsent"].get<bool>();
        else
            wrong("debugConsent", "true or false");
    }
    text("testDeviceId", s.testDeviceId);
    text("privacyPolicy", s.privacyPolicy);
    text("moreGames", s.moreGames);
    text("rateUs", s.rateUs);
    return s;
}

} // namespace kv
