/*
 * Scans the sources of eight game folders for calls that name their target in a string literal,
 * and checks three declared messages against the registered types. Source text first passes
 * through a comment stripper that keeps string literals and line breaks, so the pattern can see
 * the quote that opens an argument, and a match's offset still converts to a line number. One test
 * tries the scanner on small samples, the next runs it over the folders, and the last asks the
 * type registry who answers the messages.
 */
#include "game/Messages.h"
#include "platform/core/TypeInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace kv::test {
namespace {

namespace fs = std::filesystem;

// The text without its comments (string literals kept), line breaks kept.
std::string withoutComments(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "//") == 0) {
            while (i < text.size() && text[i] != '\n')
                ++i;
            // The inner loop stops on the line break without taking it, so it is put back here and
            // the outer ++i steps past it. A comment that ends the text has none to add.
            if (i < text.size())
                out += '\n';
        } else if (text.compare(i, 2, "/*") == 0) {
            std::size_t end = text.find("*/", i + 2);
            // A block comment that is never closed runs to the end of the text.
            end = end == std::string::npos ? text.size() : end + 2;
            for (; i < end; ++i)
                if (text[i] == '\n')
                    out += '\n';
            // i already stands one past the comment and the outer loop adds one more; without this
            // step back the character after the comment would be lost.
            --i;
        } else if (text[i] == '"') {
            std::size_t end = i + 1;
            // A backslash takes the next character with it, so an escaped quote does not close the
            // literal. A line break closes it too, which keeps a lone quote from swallowing the
            // lines below.
            while (end < text.size() && text[end] != '"' && text[end] != '\n')
                end += text[end] == '\\' ? 2 : 1;
            out.append(text, i, end + 1 - i);
            i = end;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Calls by a name written as text: game code names a member (`invoke(&Level1Manager::
// LevelComplete, 5)`) or a declared message (`Messages::ApplyDamage`), so a typo cannot build.
const std::regex
    kCallByText(R"(\b(invoke|invokeRepeating|cancelInvoke|isInvoking|sendMessage|call)\s*\(\s*")");

TEST(NamesRulesTest, TheScannerFindsCallsByTextOnly) {
    struct Case {
        const char* source;
        bool flagged;
    };
    // The samples need the x delimiter because the last one contains a parenthesis followed by a
    // quote, which would end a plain raw string. That sample stays unflagged although its literal
    // is kept: a backslash stands between the inner parenthesis and quote.
    const Case cases[] = {
        {R"x(invoke("LevelComplete", 5.0f);)x", true},
        {R"x(enemy.sendMessage("lockUI");)x", true},
        {R"x(invokeRepeating ( "CheckValues", 0.1f, 0.2f);)x", true},
        {R"x(invoke(&Level1Manager::LevelComplete, 5.0f);)x", false},
        {R"x(enemy.sendMessage(Messages::lockUI);)x", false},
        {R"x(// invoke("Commented", 1);)x", false},
        {R"x(Log::info("invoke(\"quoted\")");)x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::regex_search(withoutComments(c.source), kCallByText), c.flagged) << c.source;
}

TEST(NamesRulesTest, GameCodeCallsOperationsByMemberOrDeclaredMessageNeverByText) {
    const fs::path src = fs::path(KORVESSA_SOURCE_DIR) / "src";
    int checked = 0;
    for (const char* folder :
         {"game", "mission", "combat", "opponents", "vision", "menus", "ads", "flow"}) {
        for (const auto& file : fs::recursive_directory_iterator(src / folder)) {
            std::ifstream in(file.path());
            std::stringstream text;
            text << in.rdbuf();
            // The regex iterators point into this string, so it has to be a named variable that
            // outlives the loop.
            const std::string code = withoutComments(text.str());
            for (auto it = std::sregex_iterator(code.begin(), code.end(), kCallByText);
                 it != std::sregex_iterator(); ++it)
                ADD_FAILURE() << fs::relative(file.path(), src).string() << ":"
                              << 1 + std::count(code.begin(), code.begin() + it->position(), '\n')
                              << " calls by a name written as text: name the member, or "
                                 "declare the message in game/Messages.h";
            ++checked;
        }
    }
    // A scan that read hardly any file would find nothing and pass; the floor on the count makes
    // that a failure.
    EXPECT_GT(checked, 100) << "the sources were not found under " << src;
}

// Every declared message has a receiver, taking what the message carries.
TEST(NamesRulesTest, EveryDeclaredMessageIsAnsweredWithItsArgumentKind) {
    struct Declared {
        const char* name;
        const char* parameter;
    };
    for (const Declared& m :
         {Declared{Messages::ApplyDamage.name, "value"}, Declared{Messages::OnDead.name, "object"},
          Declared{Messages::lockUI.name, ""}}) {
        int receivers = 0;
        for (const TypeInfo* type : TypeInfo::all()) {
            const TypeInfo::OperationInfo* op = type->findOperation(m.name);
            if (op) {
                ++receivers;
                EXPECT_EQ(op->parameter, m.parameter) << type->name() << " answers " << m.name;
            }
        }
        // With no receiver the loop above checks nothing, so the count needs its own expectation.
        EXPECT_GT(receivers, 0) << "nobody answers " << m.name;
    }
}

} // namespace
} // namespace kv::test
