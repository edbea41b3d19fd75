/*
 * Supplies the text and scoring rules by which the header's search templates pick a result-panel
 * widget. Names and keywords are both reduced by Normalize, NameMatches compares them, and
 * ScoreCandidate adds up points from names and current text. The hierarchy search keeps the first
 * widget with the highest score, so one scoring 0 can still be chosen when no name matches.
 */
#include "mission/LevelResultUIUtility.h"

#include "platform/ui/TextGraphic.h"

#include <algorithm>
#include <cctype>

namespace kv {

std::string LevelResultUIUtility::Normalize(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (std::isalnum(c))
                out += static_cast<char>(std::tolower(c));
            continue;
        }
        // Two-byte UTF-8 sequences of the Latin-1 letters (U+00C0..U+00FF but the signs
        // for multiplication and division); anything else outside ASCII is dropped.
        if ((c == 0xC3) && i + 1 < text.size()) {
            auto d = static_cast<unsigned char>(text[i + 1]);
            // Rebuilds the code point from the low six bits: bytes C3 89 give 0xC9, which is
            // lowered to 0xE9 and written back as C3 A9.
            unsigned cp = 0xC0u + (d & 0x3Fu);
            if ((d & 0xC0u) == 0x80u && cp != 0xD7u && cp != 0xF7u) {
                if (cp <= 0xDEu)
                    cp += 0x20u; // upper to lower
                out += static_cast<char>(0xC3);
                out += static_cast<char>(0x80u | (cp & 0x3Fu));
            }
            ++i;
            continue;
        }
        // Skip the rest of a multi-byte sequence.
        while (i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0u) == 0x80u)
            ++i;
    }
    return out;
}

bool LevelResultUIUtility::NameMatches(std::string_view name, const Keywords& keywords) {
    if (name.empty() || keywords.empty())
        return false;
    std::string n = Normalize(name);
    // A match is a substring once both sides are normalised: "Kill_Count 2" becomes "killcount2",
    // which contains the keyword "Kill-Count".
    for (const std::string& k : keywords)
        if (!k.empty() && n.find(Normalize(k)) != std::string::npos)
            return true;
    return false;
}

bool LevelResultUIUtility::ContainsDigit(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string LevelResultUIUtility::GetTextValue(const Component* widget) {
    // The type check makes the static_cast valid; null or another kind of component gives an empty
    // string.
    if (widget && widget->type().isA(TextGraphic::staticType()))
        return static_cast<const TextGraphic*>(widget)->text();
    return {};
}

// Sums weighted hints, the object's own name counting most. For the keyword "kills", "KillsValue"
// under "KillsPanel" showing "3/5" gets 100 + 25 + 20 + 15 = 160, while "KillsLabel" beside it
// showing "Kills" gets 100 + 25 - 10 = 115.
int LevelResultUIUtility::ScoreCandidate(const GameObject* object, std::string_view currentText,
                                         const Keywords& keywords) {
    if (!object)
        return INT_MIN;
    int score = NameMatches(object->name(), keywords) ? 100 : 0;
    if (const Transform* parent = object->transform().parent();
        parent && NameMatches(parent->gameObject().name(), keywords))
        score += 25;
    std::string n = Normalize(object->name());
    auto has = [&](std::initializer_list<const char*> tokens) {
        return std::any_of(tokens.begin(), tokens.end(),
                           [&](const char* t) { return n.find(t) != std::string::npos; });
    };
    if (!n.empty()) {
        // Both tests can apply: a name holding "title" and "text" nets +10.
        if (has({"value", "count", "text"}))
            score += 20;
        if (has({"label", "title", "header", "description"}))
            score -= 10;
    }
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    std::size_t b = 0, e = currentText.size();
    while (b < e && isSpace(currentText[b]))
        ++b;
    while (e > b && isSpace(currentText[e - 1]))
        --e;
    std::string_view trimmed = currentText.substr(b, e - b);
    if (!trimmed.empty()) {
        if (trimmed.find('/') != std::string_view::npos || ContainsDigit(trimmed))
            score += 15;
        std::string lower(trimmed);
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // The word has no digit or slash, so these 5 points never add to the 15 above.
        if (lower == "completed")
            score += 5;
    }
    return score;
}

} // namespace kv
