#pragma once

#include "platform/ui/TextRun.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// The tags of rich text: <b>…</b>, <color=#RRGGBB>, #RRGGBBAA or a colour name (black, blue,
// green, orange, purple, red, white, yellow; quotes allowed) …</color>, and <size=N> in
// pixels or <size=N%> of the current size …</size>. Tags nest; a tag that is unknown,
// malformed or closes nothing that is open stays in the text as written.
class RichTextMarkup {
public:
    static std::string strip(std::string_view text);
    // Adjacent pieces with the same style are merged; empty pieces are left out.
    static std::vector<TextRun> parse(std::string_view text, Color baseColor, float baseSize);
    static std::optional<Color> parseColor(std::string_view value);
};

} // namespace kv
