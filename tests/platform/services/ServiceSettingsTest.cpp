#include "platform/services/ServiceSettings.h"
#include "platform/core/CaptureLogSink.h"
#include "platform/store/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kv {
namespace {

TEST(ServiceSettingsTest, AWrongValueIsNamedAndItsDefaultKept) {
    test::TempFolder data;
    CaptureLogSink::Scope log;
    EXPECT_EQ(ServiceSettings::read(data.path()).adServer, "") << "no file: the built-in settings";

    std::ofstream(data.path() / ServiceSettings::kFileName)
        << R"({"adServer": "http://127.0.0.1:8123", "configTimeoutSeconds": -1,
              "debugConsent": "yes", "privacyPolicy": "https://korvessa.example/p"})";
    const ServiceSettings s = ServiceSettings::read(data.path());
    EXPECT_EQ(s.adServer, "http://127.0.0.1:8123");
    EXPECT_EQ(s.configTimeoutSeconds, 5);
    EXPECT_FALSE(s.debugConsent);
    EXPECT_EQ(s.privacyPolicy, "https://korvessa.example/p");
    const std::string file = (data.path() / ServiceSettings::kFileName).string();
    EXPECT_TRUE(log->contains("The service setting 'configTimeoutSeconds' in " + file +
                              " must be a number of seconds above 0 and at most 120; its default "
                              "is used"));
    EXPECT_TRUE(log->contains("The service setting 'debugConsent' in " + file +
                              " must be true or false; its default is used"));

    std::ofstream(data.path() / ServiceSettings::kFileName) << "[1, 2";
    EXPECT_EQ(ServiceSettings::read(data.path()).configServer, "");
    EXPECT_TRUE(log->contains("The service settings " + file +
                              " are not a JSON object; the built-in settings are used"));
}

} // namespace
} // namespace kv
