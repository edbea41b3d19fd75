/*
 * Checks that a FileLogSink puts a UTC time stamp and the level in front of a line, while a
 * CaptureLogSink keeps the text as given.
 */
#include "platform/core/FileLogSink.h"
#include "platform/core/CaptureLogSink.h"
#include "platform/core/Log.h"
#include "platform/store/TempFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

namespace kv::test {
namespace {

// `line` is a UTC time stamp followed by `rest`. Compared by hand: std::regex trips a false
// uninitialised-use warning of GCC 12 in the sanitizer build.
bool stampedLine(const std::string& line, const std::string& rest) {
    const std::string shape = "9999-99-99T99:99:99.999Z "; // 9: any digit
    // Equal lengths first, so that line[i] below stays in range.
    if (line.size() != shape.size() + rest.size())
        return false;
    // This checks the shape, not the value: a month of 99 would pass.
    for (std::size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == '9' ? !std::isdigit(static_cast<unsigned char>(line[i]))
                            : line[i] != shape[i])
            return false;
    return line.compare(shape.size(), std::string::npos, rest) == 0;
}

TEST(FileLogSinkTest, LinesInTheFileCarryATimeStampAndTheCaptureKeepsTheBareText) {
    const TempFolder temp;
    const auto file = temp.path() / "korvessa.log";
    {
        // The sink is destroyed at the end of this block, before the file is opened for reading.
        FileLogSink sink(file);
        ASSERT_TRUE(sink.isOpen());
        sink.write(LogLevel::Warning, "[SetCoinsText] No Text component found on Coins");
    }
    std::ifstream in(file);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_TRUE(stampedLine(line, "[warning] [SetCoinsText] No Text component found on Coins"))
        << line;

    // The same call, but here the text stays bare: stamp and "[warning]" are the file sink's
    // additions.
    CaptureLogSink capture;
    capture.write(LogLevel::Warning, "[SetCoinsText] No Text component found on Coins");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].text, "[SetCoinsText] No Text component found on Coins");
}

} // namespace
} // namespace kv::test
