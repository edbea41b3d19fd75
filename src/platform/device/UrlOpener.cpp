/*
 * Checks addresses against a scheme, length and character rule, starts the desktop opener, and
 * formats addresses for log lines. openWithDesktop does not call refusal itself, so the check
 * belongs to the caller and comes first.
 */
#include "platform/device/UrlOpener.h"
#include "platform/core/TextTools.h"

#include <cctype>
#include <cstdio>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace kv {

namespace {
// Takes an unsigned char because std::isalnum is undefined for negative values, which a plain char
// can hold.
bool uriCharacter(unsigned char c) {
    if (std::isalnum(c))
        return true;
    return std::string_view("-._~:/?#[]@!&()*+,=%").find(static_cast<char>(c)) !=
           std::string_view::npos;
}
} // namespace

std::string UrlOpener::refusal(std::string_view url) {
    std::size_t schemeLength = 0;
    for (std::string_view scheme : {"http://", "https://", "market://"})
        if (TextTools::startsWithNoCase(url, scheme))
            schemeLength = scheme.size();
    if (schemeLength == 0)
        return "only http, https and market addresses are opened";
    if (url.size() == schemeLength)
        return "the address has nothing after its scheme";
    if (url.size() > 2048)
        return "the address is longer than 2048 characters";
    for (std::size_t i = 0; i < url.size(); ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (!uriCharacter(c))
            return "the address holds a character that is not allowed at position " +
                   std::to_string(i);
        // The set above admits '%' itself, so its two hex digits are checked here. The length test
        // comes first to keep the reads inside the view: "%4" at the end fails on it, "%4g" fails
        // on the 'g'.
        if (c == '%' &&
            (i + 2 >= url.size() || !std::isxdigit(static_cast<unsigned char>(url[i + 1])) ||
             !std::isxdigit(static_cast<unsigned char>(url[i + 2]))))
            return "the address has a broken %-escape at position " + std::to_string(i);
    }
    return {};
}

bool UrlOpener::openWithDesktop(const std::string& url) {
    // posix_spawnp wants pointers to mutable characters, hence the local copies.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0)
        return false;
    // Reaped off the main thread: the opener may take its time to hand over to a browser.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    // The opener's exit status is dropped, so true means it started, not that the address opened.
    return true;
}

std::string UrlOpener::printable(std::string_view url) {
    std::string out;
    for (char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) {
            // Room for four characters and the terminator: a newline becomes \x0a.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += ch;
        }
    }
    return out;
}

std::string UrlOpener::excerpt(std::string_view url) {
    // The limit counts characters before escaping, so the output can be longer: 120 newlines print
    // as 480 characters.
    if (url.size() <= kShownCharacters)
        return "\"" + printable(url) + "\"";
    return "\"" + printable(url.substr(0, kShownCharacters)) + "...\" (" +
           std::to_string(url.size()) + " characters)";
}

} // namespace kv
