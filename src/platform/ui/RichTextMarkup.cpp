/*
 * Splits tagged text into styled pieces in a single left-to-right scan. walk finds each candidate
 * between angle brackets, applyTag decides whether it changes the style, and the text between
 * accepted tags goes to a callback. strip joins those pieces and parse turns them into runs, so
 * both agree on what counts as a tag. A stack of open tags holds the style each one replaced,
 * which is what a closing tag restores.
 */
#include "platform/ui/RichTextMarkup.h"

#include <charconv>
#include <cstdint>

namespace kv {

namespace {
struct Style {
    bool bold;
    Color color;
    float size;
};

enum class TagKind { Bold, Color, Size };

// The value is a view into the scanned text, so a Tag must not outlive it.
struct Tag {
    TagKind kind;
    bool closing;
    std::string_view value;
};

// Takes the characters between the brackets, without them. For color="red" the name is color and
// the value is red; for /size the closing flag is set and the value is empty.
std::optional<Tag> readTag(std::string_view body) {
    bool closing = !body.empty() && body.front() == '/';
    if (closing)
        body.remove_prefix(1);
    std::string_view name = body, value;
    if (auto eq = body.find('='); eq != std::string_view::npos) {
        name = body.substr(0, eq);
        value = body.substr(eq + 1);
        // The length check keeps a lone quote from being taken as both the opening and the closing
        // one.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
    }
    // A closing tag carries no value, so /color=red is ordinary text.
    if (closing && !value.empty())
        return std::nullopt;
    if (name == "b" && value.empty())
        return Tag{TagKind::Bold, closing, value};
    // An opening color or size needs a value; a closing one has none by now.
    bool wellFormed = closing || !value.empty();
    if (name == "color" && wellFormed)
        return Tag{TagKind::Color, closing, value};
    if (name == "size" && wellFormed)
        return Tag{TagKind::Size, closing, value};
    return std::nullopt;
}

// A percentage is taken of the size in force at the tag, so nested ones compound: 50% inside 50%
// of 40 gives 10.
std::optional<float> parseSize(std::string_view v, float current) {
    bool percent = !v.empty() && v.back() == '%';
    if (percent)
        v.remove_suffix(1);
    float n = 0.0f;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // The whole value must be a number, so 12px is refused. The negated comparison refuses NaN as
    // well as negatives.
    if (ec != std::errc() || end != v.data() + v.size() || !(n >= 0.0f))
        return std::nullopt;
    return percent ? current * n / 100.0f : n;
}

using OpenTags = std::vector<std::pair<TagKind, Style>>; // each with the style it replaced

// The style after the tag `body`, or none when it is not a tag that applies here.
std::optional<Style> applyTag(std::string_view body, const Style& style, OpenTags& open) {
    std::optional<Tag> tag = readTag(body);
    if (!tag)
        return std::nullopt;
    // A closing tag matches the innermost open tag of its kind and drops everything opened after
    // it. In <b><color=red>x</b>y</color>, </b> also ends the red, so y has the base style and
    // </color>, finding nothing open, stays as text.
    if (tag->closing) {
        for (std::size_t k = open.size(); k-- > 0;) {
            if (open[k].first != tag->kind)
                continue;
            Style before = open[k].second;
            open.erase(open.begin() + static_cast<std::ptrdiff_t>(k), open.end());
            return before;
        }
        return std::nullopt;
    }
    Style next = style;
    if (tag->kind == TagKind::Bold) {
        next.bold = true;
    } else if (tag->kind == TagKind::Color) {
        auto c = RichTextMarkup::parseColor(tag->value);
        if (!c)
            return std::nullopt;
        next.color = *c;
    } else {
        auto size = parseSize(tag->value, style.size);
        if (!size)
            return std::nullopt;
        next.size = *size;
    }
    // Reached only once the value has been accepted, so a refused tag leaves the stack untouched.
    open.emplace_back(tag->kind, style);
    return next;
}

// Calls `piece(text, style)` for the characters between tags, in order.
template <class F> void walk(std::string_view text, Style base, F piece) {
    // Pieces may be empty, for instance between two adjacent tags. A tag left open applies to the
    // end of the text.
    OpenTags open;
    Style style = base;
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t close = text[i] == '<' ? text.find('>', i) : std::string_view::npos;
        std::optional<Style> next;
        if (close != std::string_view::npos)
            next = applyTag(text.substr(i + 1, close - i - 1), style, open);
        // Only one character is skipped, so the bracket stays in the current run and a real tag
        // further on is still found: in 1 < 2 <b>x the first bracket fails but <b> is recognised.
        if (!next) {
            ++i;
            continue;
        }
        // The piece is handed over with the old style before the new one takes effect.
        piece(text.substr(runStart, i - runStart), style);
        style = *next;
        i = runStart = close + 1;
    }
    piece(text.substr(runStart), style);
}
} // namespace

// Names must match exactly, in lower case. Anything else must be a hash sign followed by six or
// eight hex digits.
std::optional<Color> RichTextMarkup::parseColor(std::string_view v) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named kNames[] = {
        {"black", {0, 0, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"green", {0, 1, 0, 1}},
        {"orange", {1, 0.5f, 0, 1}},
        {"purple", {0.63f, 0.125f, 0.94f, 1}},
        {"red", {1, 0, 0, 1}},
        {"white", {1, 1, 1, 1}},
        {"yellow", {1, 1, 0, 1}},
    };
    for (const Named& n : kNames)
        if (n.name == v)
            return n.color;
    if (v.empty() || v.front() != '#' || (v.size() != 7 && v.size() != 9))
        return std::nullopt;
    std::uint32_t bits = 0;
    // At most eight digits fit in 32 bits; a non-hex character stops the scan early and fails the
    // end check.
    auto [end, ec] = std::from_chars(v.data() + 1, v.data() + v.size(), bits, 16);
    if (ec != std::errc() || end != v.data() + v.size())
        return std::nullopt;
    // Six digits get full alpha appended: #ff8000 becomes 0xff8000ff, read below as 1, about 0.5,
    // 0 and 1.
    if (v.size() == 7)
        bits = (bits << 8) | 0xffu;
    auto byte = [&](int shift) { return static_cast<float>((bits >> shift) & 0xffu) / 255.0f; };
    return Color{byte(24), byte(16), byte(8), byte(0)};
}

std::string RichTextMarkup::strip(std::string_view text) {
    std::string out;
    // The base style is a placeholder, since the callback ignores styles.
    walk(text, Style{false, Color::white(), 0.0f},
         [&](std::string_view piece, const Style&) { out += piece; });
    return out;
}

std::vector<TextRun> RichTextMarkup::parse(std::string_view text, Color baseColor, float baseSize) {
    std::vector<TextRun> runs;
    walk(text, Style{false, baseColor, baseSize}, [&](std::string_view piece, const Style& s) {
        if (piece.empty())
            return;
        // Merging happens after empty pieces are dropped, so a<b></b>c comes out as the single run
        // ac.
        if (!runs.empty() && runs.back().bold == s.bold && runs.back().color == s.color &&
            runs.back().size == s.size)
            runs.back().text += piece;
        else
            runs.push_back({std::string(piece), s.bold, s.color, s.size});
    });
    return runs;
}

} // namespace kv
