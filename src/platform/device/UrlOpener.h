#pragma once

#include <string>
#include <string_view>

namespace kv {

// The rule for addresses the game hands to the outside, and the desktop opener.
// Allowed: http://, https:// and market:// (any case) followed by at least one character,
// at most 2048 characters of the URI set (RFC 3986: letters, digits, -._~:/?#[]@!&()*+,=
// and %XX escapes). Refused besides: spaces, control and non-ASCII characters, and the shell
// characters $ ; ' ` | < > " \ { } ^ even though no shell ever sees the address.
class UrlOpener {
public:
    // Empty when allowed; otherwise why not.
    static std::string refusal(std::string_view url);
    // Starts `xdg-open <url>` with the address as one argument, no shell, and reaps it in
    // the background. False when the opener could not be started.
    static bool openWithDesktop(const std::string& url);
    // The address made safe to put in a log line (control characters as \xNN).
    static std::string printable(std::string_view url);
    // The same, in quotes and short enough for one log line: beyond kShownCharacters only
    // the first of them and the length ("\"https://aaa...\" (1000000 characters)").
    static std::string excerpt(std::string_view url);
    static constexpr std::size_t kShownCharacters = 120;
};

} // namespace kv
