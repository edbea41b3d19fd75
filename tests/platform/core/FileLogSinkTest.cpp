#include "platform/core/FileLogSink.h"
#include "platform/core/CaptureLogSink.h"
#include "platform/core/Log.h"
#include "platform/store/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace kv::test {
namespace {

TEST(FileLogSinkTest, LinesInTheFileCarryATimeStampAndTheCaptureKeepsTheBareText) {
    const TempFolder temp;
    const auto file = temp.path() / "korvessa.log";
    {
        FileLogSink sink(file);
        ASSERT_TRUE(sink.isOpen());
        sink.write(LogLevel::Warning, "[SetCoinsText] No Text component found on Coins");
    }
    std::ifstream in(file);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_TRUE(
        std::regex_match(line, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z \[warning\] )"
                                          R"(\[SetCoinsText\] No Text component found on Coins)")))
        << line;

    CaptureLogSink capture;
    capture.write(LogLevel::Warning, "[SetCoinsText] No Text component found on Coins");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].text, "[SetCoinsText] No Text component found on Coins");
}

} // namespace
} // namespace kv::test
