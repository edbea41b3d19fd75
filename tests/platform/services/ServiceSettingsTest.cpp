/*
 * Writes settings files into a temporary folder, reads them back and checks both the resulting
 * values and the logged messages. A single bad value costs only that value, which falls back to
 * its default while the rest of the file still counts. A file that is absent, malformed or really
 * a directory gives the built-in settings as a whole. The messages are part of what is tested, so
 * changing their wording means changing these tests.
 */
#include "platform/services/ServiceSettings.h"
#include "platform/core/CaptureLogSink.h"
#include "platform/store/TempFolder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

namespace kv {
namespace {

TEST(ServiceSettingsTest, AWrongValueIsNamedAndItsDefaultKept) {
    test::TempFolder data;
    CaptureLogSink::Scope log;
    EXPECT_EQ(ServiceSettings::read(data.path()).adServer, "") << "no file: the built-in settings";

    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file before the read below.
    std::ofstream(data.path() / ServiceSettings::kFileName)
        << R"({"adServer": "http://127.0.0.1:8123", "configTimeoutSeconds": -1,
              "debugConsent": "yes", "privacyPolicy": "https://korvessa.example/p"})";
    const ServiceSettings s = ServiceSettings::read(data.path());
    EXPECT_EQ(s.adServer, "http://127.0.0.1:8123");
    // -1 is outside the accepted range, above 0 and up to 120, so the default of 5 stays.
    EXPECT_EQ(s.configTimeoutSeconds, 5);
    // The text "yes" is a string, not a JSON boolean, and is not converted.
    EXPECT_FALSE(s.debugConsent);
    EXPECT_EQ(s.privacyPolicy, "https://korvessa.example/p");
    const std::string file = (data.path() / ServiceSettings::kFileName).string();
    EXPECT_TRUE(log->contains("The service setting 'configTimeoutSeconds' in " + file +
                              " must be a number of seconds above 0 and at most 120; its default "
                              "is used"));
    EXPECT_TRUE(log->contains("The service setting 'debugConsent' in " + file +
                              " must be true or false; its default is used"));

    // Opening for output empties the file first, so this broken array replaces the earlier
    // settings instead of following them.
    std::ofstream(data.path() / ServiceSettings::kFileName) << "[1, 2";
    EXPECT_EQ(ServiceSettings::read(data.path()).configServer, "");
    EXPECT_TRUE(log->contains("The service settings " + file +
                              " are not a JSON object; the built-in settings are used"));
}

TEST(ServiceSettingsTest, AnAddressTheGameCannotUseIsNamedOnceAndItsDefaultKept) {
    test::TempFolder data;
    const std::string file = (data.path() / ServiceSettings::kFileName).string();
    // The value is a std::string because the long ones are built at run time; why is only a
    // fragment that the logged line must contain.
    struct Case {
        const char* key;
        std::string value;
        const char* why;
    };
    for (const Case& c :
         {Case{"adServer", "ftp://127.0.0.1:21", "only http:// and https:// addresses"},
          Case{"adServer", "gopher://x", "only http:// and https:// addresses"},
          Case{"configServer", "http://" + std::string(50000, 'a'),
               "the address is longer than 2048 characters"},
          Case{"configServer", "https://", "the address has no host"},
          Case{"moreGames", "javascript:alert(1)", "only http, https and market addresses"},
          Case{"privacyPolicy", "https://" + std::string(50000, 'p'), "longer than 2048"}}) {
        // A new capture for each case keeps the count of exactly one line from including messages
        // of earlier cases.
        CaptureLogSink::Scope log;
        std::ofstream(file, std::ios::trunc)
            << nlohmann::json{{c.key, c.value}, {"adTimeoutSeconds", 2}}.dump();
        const ServiceSettings s = ServiceSettings::read(data.path());
        // Comparing all the addresses with a default object shows both that the bad one was
        // dropped and that no other field took its value.
        const ServiceSettings defaults;
        EXPECT_EQ(s.adServer, defaults.adServer) << c.key;
        EXPECT_EQ(s.configServer, defaults.configServer) << c.key;
        EXPECT_EQ(s.moreGames, defaults.moreGames) << c.key;
        EXPECT_EQ(s.privacyPolicy, defaults.privacyPolicy) << c.key;
        EXPECT_EQ(s.adTimeoutSeconds, 2) << "the rest of the file is read";
        // This must be an assertion that stops the test, because front() on an empty list is
        // undefined.
        ASSERT_EQ(log->lines().size(), 1u) << c.key;
        const std::string line = log->lines().front().text;
        EXPECT_TRUE(line.starts_with("The service setting '" + std::string(c.key) + "' in " + file))
            << line.substr(0, 200);
        EXPECT_NE(line.find(c.why), std::string::npos) << line.substr(0, 200);
        // The 50007 characters of a long address cannot fit in such a line, so this fails if the
        // value is logged in full.
        EXPECT_LT(line.size(), 500u) << "a long address is shown by its start and its length";
    }
    // The counterpart to the refused cases: plain http with a port and https with a path are both
    // kept as written.
    std::ofstream(file, std::ios::trunc)
        << R"({"adServer": "http://127.0.0.1:8123", "configServer": "https://korvessa.example/s"})";
    const ServiceSettings good = ServiceSettings::read(data.path());
    EXPECT_EQ(good.adServer, "http://127.0.0.1:8123");
    EXPECT_EQ(good.configServer, "https://korvessa.example/s");
}

TEST(ServiceSettingsTest, ADirectoryWhereTheFileShouldBeIsNamedAndTheBuiltInSettingsUsed) {
    test::TempFolder data;
    // Creating "inside" also creates its parent, so the settings file's own name becomes a
    // directory.
    std::filesystem::create_directories(data.path() / ServiceSettings::kFileName / "inside");
    CaptureLogSink::Scope log;
    EXPECT_EQ(ServiceSettings::read(data.path()).adServer, "");
    EXPECT_TRUE(log->contains("The service settings file " +
                              (data.path() / ServiceSettings::kFileName).string() +
                              " is a directory, not a file; the built-in settings are used"));
}

} // namespace
} // namespace kv
