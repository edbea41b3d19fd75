/*
 * Reads a script into numbered lines of words. Loading reads the whole file and hands its text to
 * the parser, which stops at the first line it cannot split.
 */
#include "ScenarioScript.h"

#include <fstream>
#include <sstream>

namespace kv::scenario {

namespace {
// Splits one line; returns false with a reason on an unterminated quote.
bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // A comment starts only where a word would: a#b is one word, and "#1" in quotes is kept.
        if (c == '#')
            break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char q = line[i++];
                // A backslash takes the next character as it is, so an escaped quote does not end
                // the word.
                if (q == '\\' && i < line.size()) {
                    const char e = line[i++];
                    word += e == 'n' ? '\n' : e; // "\n" for texts of several lines
                } else if (q == '"') {
                    closed = true;
                    break;
                } else {
                    word += q;
                }
            }
            if (!closed) {
                error = "unterminated quote";
                return false;
            }
        } else {
            // Quotes inside an unquoted word are ordinary characters.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                word += line[i++];
        }
        // An empty pair of quotes still adds a word, which lets a script give an empty value.
        words.push_back(std::move(word));
    }
    return true;
}
} // namespace

ScenarioScript ScenarioScript::parse(const std::string& text) {
    ScenarioScript script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        ScenarioLine parsed{number, line, {}};
        std::string error;
        if (!splitWords(line, parsed.words, error)) {
            script.error = "line " + std::to_string(number) + ": " + error;
            // Lines before the fault stay in the result, so callers must test error before using
            // them.
            return script;
        }
        // Guarantees at least one word per kept line; skipped lines still count in the numbering.
        if (!parsed.words.empty())
            script.lines.push_back(std::move(parsed));
    }
    return script;
}

ScenarioScript ScenarioScript::load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        ScenarioScript s;
        s.error = "cannot open the scenario file";
        return s;
    }
    std::stringstream buffer;
    buffer << file.rdbuf();
    return parse(buffer.str());
}

} // namespace kv::scenario
