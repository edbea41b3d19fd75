/*
 * Turns an optional JSON file into a settings object and holds the one object the whole process
 * reads. Reading starts from the built-in values and overwrites them key by key, so a bad value
 * costs its own key alone, while a file that cannot be used leaves them all as built in. Reading
 * does not install anything: the result takes effect when it is passed to use.
 */
#include "platform/services/ServiceSettings.h"

#include "platform/core/Log.h"
#include "platform/device/UrlOpener.h"
#include "platform/scene/ContentFiles.h"
#include "platform/services/HttpAddress.h"
#include "platform/store/DataFile.h"

#include <nlohmann/json.hpp>

namespace kv {

namespace {
// Built with the defaults on first call, so the settings can be read before anything was
// installed.
ServiceSettings& installed() {
    static ServiceSettings s;
    return s;
}
} // namespace

const ServiceSettings& ServiceSettings::current() {
    return installed();
}
// Assigns into the same object, so references obtained from current earlier show the new values;
// no lock guards this against readers on other threads.
void ServiceSettings::use(ServiceSettings settings) {
    installed() = std::move(settings);
}

ServiceSettings ServiceSettings::read(const std::filesystem::path& dataFolder) {
    ServiceSettings s;
    const auto file = dataFolder / kFileName;
    const DataFile::Contents c = DataFile::read(file, kMaxFileBytes);
    // The file is optional, so its absence is not logged.
    if (c.status == DataFile::Status::Missing)
        return s;
    if (!c.ok()) {
        Log::error("The service settings file " + file.string() + " " + c.problem +
                   "; the built-in settings are used");
        return s;
    }
    std::string problem;
    // A text that does not parse becomes a null value and ends in the same branch as valid JSON of
    // another kind, such as a list.
    nlohmann::json j = ContentFiles::parse(c.text, problem).value_or(nlohmann::json());
    if (!j.is_object()) {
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
    // Zero is refused and 120 is still accepted; 0.5 passes, 121 keeps the default.
    auto seconds = [&](const char* key, double& out) {
        if (!j.contains(key))
            return;
        if (j[key].is_number() && j[key].get<double>() > 0 && j[key].get<double>() <= 120)
            out = j[key].get<double>();
        else
            wrong(key, "a number of seconds above 0 and at most 120");
    };
    // A service's address: http or https with a host, of a sane length (empty: none).
    auto service = [&](const char* key, std::string& out) {
        // Begins with the default, so a missing key or a value that is not a text leaves it
        // standing. An empty text passes without an address check and switches the service off.
        std::string value = out;
        text(key, value);
        std::string why;
        if (!value.empty() && !HttpAddress::parse(value, why)) {
            Log::warning("The service setting '" + std::string(key) + "' in " + file.string() +
                         " is not a usable address (" + why + "): " + UrlOpener::excerpt(value) +
                         "; its default is used");
            return;
        }
        out = value;
    };
    // An address the game opens for the player, by the opener's own rule.
    auto page = [&](const char* key, std::string& out) {
        // Works on a copy as above, but an empty text is put to the opener's rule too instead of
        // being let through.
        std::string value = out;
        text(key, value);
        if (std::string why = UrlOpener::refusal(value); !why.empty()) {
            Log::warning("The service setting '" + std::string(key) + "' in " + file.string() +
                         " is not an address that can be opened (" + why +
                         "): " + UrlOpener::excerpt(value) + "; its default is used");
            return;
        }
        out = value;
    };
    service("adServer", s.adServer);
    seconds("adTimeoutSeconds", s.adTimeoutSeconds);
    service("configServer", s.configServer);
    seconds("configTimeoutSeconds", s.configTimeoutSeconds);
    if (j.contains("debugConsent")) {
        // A JSON 0 or 1 does not count as a boolean and is reported.
        if (j["debugConsent"].is_boolean())
            s.debugConsent = j["debugConsent"].get<bool>();
        else
            wrong("debugConsent", "true or false");
    }
    text("testDeviceId", s.testDeviceId);
    page("privacyPolicy", s.privacyPolicy);
    page("moreGames", s.moreGames);
    page("rateUs", s.rateUs);
    return s;
}

} // namespace kv
