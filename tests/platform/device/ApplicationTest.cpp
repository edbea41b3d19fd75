/*
 * Checks which addresses Application::openURL hands to the installed handler, what is logged for
 * those it refuses, and how overridable device values read back. The handler and the device values
 * are static state, so they outlive a single test. The fixture therefore installs a recording
 * handler before each address test and removes it afterwards, and the device test clears its
 * values before it ends.
 */
#include "platform/device/Application.h"
#include "platform/core/CaptureLogSink.h"
#include "platform/device/Handheld.h"
#include "platform/device/SystemInfo.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

class OpenUrlTest : public ::testing::Test {
protected:
    OpenUrlTest() {
        // The recorded list shows what actually reached the handler, which the return value of
        // openURL alone would not prove.
        Application::setUrlHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // The handler captures this fixture's address. Left installed, it would write to a destroyed
    // vector on the next openURL call.
    ~OpenUrlTest() override { Application::setUrlHandler(nullptr); }
    std::vector<std::string> opened;
};

TEST_F(OpenUrlTest, OpensWebAndStoreAddressesAsGiven) {
    for (const char* url :
         {"https://play.example.com/store/apps/details?id=com.korvessa.game&hl=en",
          "http://example.com/privacy-policy.html#top", "market://details?id=com.korvessa.game",
          "HTTPS://EXAMPLE.COM/a%20b"})
        EXPECT_TRUE(Application::openURL(url)) << url;
    // An assertion rather than an expectation, because the next line indexes the list.
    ASSERT_EQ(opened.size(), 4u);
    EXPECT_EQ(opened[0], "https://play.example.com/store/apps/details?id=com.korvessa.game&hl=en");
}

TEST_F(OpenUrlTest, RefusesOtherSchemesAndUnsafeCharacters) {
    CaptureLogSink::Scope log;
    // The rows cover other schemes, a missing host, empty text, a leading space, shell characters,
    // quotes, a raw space, a line break, a malformed percent escape and a non-ASCII host.
    const char* refused[] = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.com",
        "https://",
        "",
        " https://example.com",
        "https://example.com/;reboot",
        "https://example.com/$(reboot)",
        "https://example.com/`id`",
        "https://example.com/|cat",
        "https://example.com/\"quoted\"",
        "https://example.com/a b",
        "https://example.com/\nhttps://evil.example",
        "https://example.com/%zz",
        "https://exämple.com",
    };
    for (const char* url : refused)
        EXPECT_FALSE(Application::openURL(url)) << url;
    // A false result is not enough: the handler must not have been called for any row.
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(log->contains("[Application] Refused to open the address \"file:///etc/passwd\": "
                              "only http, https and market addresses are opened"));
    // A control character never reaches the log as it is.
    const std::string escaped = "[Application] Refused to open the address "
                                "\"https://example.com/\\x0ahttps://evil.example\"";
    // Only the start of each line is compared, so this check does not depend on the reason given
    // after the address.
    bool found = false;
    for (const LogLine& line : log->lines())
        found = found || line.text.starts_with(escaped);
    EXPECT_TRUE(found);
}

TEST_F(OpenUrlTest, ARefusedLongAddressIsLoggedByItsStartAndItsLength) {
    CaptureLogSink::Scope log;
    // The prefix is 20 characters long, so the whole address has exactly 1000000, the number
    // expected in the log line.
    const std::string url = "https://example.com/" + std::string(1000000 - 20, 'a');
    EXPECT_FALSE(Application::openURL(url));
    // Stops the test before front() could be called on an empty list.
    ASSERT_EQ(log->lines().size(), 1u);
    const std::string line = log->lines().front().text;
    EXPECT_LT(line.size(), 300u);
    EXPECT_NE(line.find("\"https://example.com/aaaa"), std::string::npos) << line;
    EXPECT_NE(line.find("(1000000 characters)"), std::string::npos) << line;
    EXPECT_NE(line.find("longer than 2048 characters"), std::string::npos) << line;
}

TEST(DeviceTest, SettableDeviceValues) {
    EXPECT_GT(SystemInfo::systemMemorySize(), 0); // the machine's own
    EXPECT_FALSE(SystemInfo::deviceModel().empty());
    SystemInfo::setSystemMemorySize(1024);
    SystemInfo::setDeviceModel("iPhone12,1");
    EXPECT_EQ(SystemInfo::systemMemorySize(), 1024);
    EXPECT_EQ(SystemInfo::deviceModel(), "iPhone12,1");
    // Clears both values so that the made-up device does not carry over into later tests.
    SystemInfo::setSystemMemorySize(std::nullopt);
    SystemInfo::setDeviceModel(std::nullopt);

    Application::setInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    Application::setInternetReachability(std::nullopt);

    Handheld::setActivityIndicatorStyle(ActivityIndicatorStyle::Large);
    Handheld::startActivityIndicator();
    EXPECT_TRUE(Handheld::isActivityIndicatorShown());
    Handheld::stopActivityIndicator();
    EXPECT_FALSE(Handheld::isActivityIndicatorShown());

    // quit() returns to the caller and leaves a request that can be queried. It is cleared below
    // because it would otherwise still be set for later tests.
    Application::quit();
    EXPECT_TRUE(Application::isQuitRequested());
    Application::clearQuitRequest();
}

} // namespace
} // namespace kv
