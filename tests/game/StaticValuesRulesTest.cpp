/*
 * Finds mutable static data in the game folders that is not declared with a lifetime, and checks
 * that a reset touches the values of the right lifetime. The scan blanks comments and literals in
 * place, looks for the word `static`, cuts out the head of the declaration and reports its line
 * unless the head belongs to a function, a constant or a reference. Samples try the scan before it
 * runs over the folder tree. The last test works on a small struct with one value for each of
 * three lifetimes; these are process-wide, so it sets them before it relies on them.
 */
#include "platform/core/StaticFields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace kv::test {
namespace {

namespace fs = std::filesystem;

// The text with comments, string and character literals blanked, line breaks kept.
std::string codeOnly(const std::string& text) {
    // Characters are overwritten and never removed, so an offset in the result is the same offset
    // in the source. The line numbers reported later depend on that.
    std::string out = text;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out.compare(i, 2, "//") == 0) {
            while (i < out.size() && out[i] != '\n')
                out[i++] = ' ';
        } else if (out.compare(i, 2, "/*") == 0) {
            std::size_t end = out.find("*/", i + 2);
            end = end == std::string::npos ? out.size() : end + 2;
            for (; i < end; ++i)
                if (out[i] != '\n')
                    out[i] = ' ';
            // i is already one past the comment; stepping back makes up for the outer loop's ++i,
            // so a quote right after the comment is still seen.
            --i;
        } else if (out[i] == '"' || out[i] == '\'') {
            const char quote = out[i];
            for (++i; i < out.size() && out[i] != quote && out[i] != '\n'; ++i) {
                // The backslash is blanked here and the character it escapes on the next line,
                // both in one round, so an escaped quote is never taken for the closing one.
                if (out[i] == '\\' && i + 1 < out.size())
                    out[i++] = ' ';
                out[i] = ' ';
            }
        }
    }
    return out;
}

// Lines (from 1) of `static` data that is neither constant nor a reference (an alias of a
// declared value) nor declared with its lifetime (KV_MISSION_VALUE, KV_RUN_VALUE,
// KV_PROCESS_VALUE, KV_STATIC_VALUE, which spell no `static` in the source).
std::vector<int> undeclaredStatics(const std::string& text) {
    const std::string code = codeOnly(text);
    // An underscore counts as a word character, so \b keeps `static_cast` from matching.
    static const std::regex word(R"(\bstatic\b)");
    std::vector<int> lines;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), word);
         it != std::sregex_iterator(); ++it) {
        const std::size_t begin = static_cast<std::size_t>(it->position());
        // The declaration's head: up to its initialiser, end or body; a parameter list at the
        // top level makes it a function.
        std::size_t end = begin;
        // Counts open < and [ so that a parenthesis inside them does not pass for a parameter
        // list. In `slots[static_cast<int>(Flag::Count)] = {}` the ( comes at depth 1 and is
        // skipped, ] brings the depth back to 0, and the = ends the head.
        int depth = 0;
        bool function = false;
        for (; end < code.size(); ++end) {
            const char c = code[end];
            if (c == '<' || c == '[')
                ++depth;
            else if (c == '>' || c == ']')
                --depth;
            else if (depth <= 0 && c == '(') {
                function = true;
                break;
            } else if (depth <= 0 && (c == '=' || c == ';' || c == '{'))
                break;
        }
        const std::string head = code.substr(begin, end - begin);
        static const std::regex constant(R"(\b(const|constexpr|consteval)\b)");
        // The ampersand must stand right before the name that ends the head: `static inline bool&
        // StopAll ` matches, while an ampersand inside template arguments does not.
        static const std::regex reference(R"(&\s*[A-Za-z_]\w*\s*$)");
        if (function || std::regex_search(head, constant) || std::regex_search(head, reference))
            continue;
        // The line is one more than the number of breaks before the word, which is why codeOnly
        // keeps them.
        lines.push_back(1 + static_cast<int>(std::count(code.begin(), code.begin() + begin, '\n')));
    }
    return lines;
}

TEST(StaticValuesRulesTest, TheScannerTellsDeclaredValuesFromUndeclaredOnes) {
    struct Case {
        const char* source;
        bool flagged;
    };
    const Case cases[] = {
        {"    static inline bool GameOver = false;", true},
        {"    static inline Ref<Image> myTexture;", true},
        {"    static std::map<int, std::string> cache;", true},
        {"    static bool* slots[static_cast<int>(Flag::Count)] = {};", true},
        {"    Handler& slot() {\n        static Handler handler = nullptr;", true},
        {"    KV_RUN_VALUE(bool, StopAll, false);", false},
        {"    KV_MISSION_VALUE(int, LevelCash, 0);", false},
        {"    static inline bool& StopAll = MissionStops::StopAll;", false},
        {"    static constexpr int kLimit = 3;", false},
        {"    static const std::string name;", false},
        {"    static inline const bool kRegistered = true;", false},
        {"    static void reset();", false},
        {"    template <class I> static I* find() {", false},
        {"    static std::vector<T*> FindSceneComponents() {", false},
        {"    // static bool commented = false;", false},
        {"    Log::info(\"static bool quoted = true;\");", false},
        {"    auto n = static_cast<int>(x);", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!undeclaredStatics(c.source).empty(), c.flagged) << c.source;
    EXPECT_EQ(undeclaredStatics("int a;\n/* x\n*/\nstatic int b;"), std::vector<int>{4});
}

TEST(StaticValuesRulesTest, EveryMutableStaticOfTheGameFoldersIsDeclaredWithItsLifetime) {
    const fs::path src = fs::path(KORVESSA_SOURCE_DIR) / "src";
    int checked = 0;
    for (const char* folder :
         {"game", "mission", "combat", "opponents", "vision", "menus", "ads", "flow"}) {
        for (const auto& file : fs::recursive_directory_iterator(src / folder)) {
            const std::string ext = file.path().extension().string();
            // Other file types are neither scanned nor counted towards the floor below.
            if (ext != ".h" && ext != ".cpp")
                continue;
            std::ifstream in(file.path());
            std::stringstream text;
            text << in.rdbuf();
            for (int line : undeclaredStatics(text.str()))
                ADD_FAILURE() << fs::relative(file.path(), src).string() << ":" << line
                              << " holds a process-wide value without a lifetime: declare it "
                                 "with KV_MISSION_VALUE, KV_RUN_VALUE or KV_PROCESS_VALUE "
                                 "(platform/core/StaticFields.h)";
            ++checked;
        }
    }
    EXPECT_GT(checked, 100) << "the sources were not found under " << src;
}

// The registry lists these values under kvClassName and not under the struct's own name: the test
// below looks for `LifetimeHolder.installed`.
struct Holder {
    static constexpr const char* kvClassName = "LifetimeHolder";
    KV_MISSION_VALUE(int, kills, 0);
    KV_RUN_VALUE(bool, stop, false);
    KV_PROCESS_VALUE(int, installed);
};

// What a mission start resets is the mission values alone; a new run resets the run values too
// and leaves the process values (installed handlers, notification channels) alone.
TEST(StaticValuesRulesTest, EachLifetimeResetsOnlyItsOwnValues) {
    Holder::kills = 4;
    Holder::stop = true;
    Holder::installed = 7;
    StaticFields::reset(Lifetime::Mission);
    EXPECT_EQ(Holder::kills, 0);
    EXPECT_TRUE(Holder::stop);
    // Set again because the mission reset has already cleared it; otherwise the zero expected
    // after resetAll() would prove nothing.
    Holder::kills = 4;
    StaticFields::resetAll();
    EXPECT_EQ(Holder::kills, 0);
    EXPECT_FALSE(Holder::stop);
    EXPECT_EQ(Holder::installed, 7);

    // Stays false both when the entry is missing and when it is listed with another lifetime, so
    // one expectation covers the two.
    bool named = false;
    for (const StaticFields::Declared& d : StaticFields::declared())
        if (d.name == "LifetimeHolder.installed")
            named = d.lifetime == Lifetime::Process;
    EXPECT_TRUE(named);
    EXPECT_NE(StaticFields::find("LifetimeHolder", "stop"), nullptr);
}

} // namespace
} // namespace kv::test
