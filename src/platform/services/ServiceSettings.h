#pragma once

#include <filesystem>
#include <string>

namespace kv {

// The deployment settings of the outside services: `services.json` in the data folder, every
// key optional. A value of the wrong type, or an address the game could not use (a scheme
// other than http or https, more than 2048 characters), is reported (file and key) and its
// default kept; a file that cannot be read at all (a directory, beyond 64 kB) is reported
// and the built-in settings are used.
struct ServiceSettings {
    std::string adServer;        // "http://host:port"; empty: the embedded ad server
    double adTimeoutSeconds = 5; // per ad server exchange
    std::string configServer;    // the remote settings document's address; empty: none
    double configTimeoutSeconds = 5;
    bool debugConsent = false; // debug geography and the test device apply only when on
    std::string testDeviceId;  // the hashed id of the consent test device
    std::string privacyPolicy = "https://korvessa.example/privacy";
    std::string moreGames = "market://search?q=pub:Korvessa";
    std::string rateUs = "market://details?id=com.korvessa.drone";

    static ServiceSettings read(const std::filesystem::path& dataFolder);
    // The settings of this run (installed by the app; the built-in ones until then).
    static const ServiceSettings& current();
    static void use(ServiceSettings settings);
    static constexpr const char* kFileName = "services.json";
    static constexpr std::size_t kMaxFileBytes = 64u << 10;
};

} // namespace kv
