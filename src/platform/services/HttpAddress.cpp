/*
 * Takes an http or https address apart into host, port and path, and puts the parts together again
 * for a request. parse() works from left to right: length and scheme, permitted characters, the
 * part up to the path, then host, port and path; the first failed check sets the reason and ends
 * it. hostHeader() and origin() put back the brackets that parse() strips from an IPv6 host.
 */
#include "platform/services/HttpAddress.h"
#include "platform/core/TextTools.h"

#include <cctype>

namespace kv {

namespace {
// The cast matters: std::isalnum is undefined for a negative char.
bool nameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
}
} // namespace

std::optional<HttpAddress> HttpAddress::parse(std::string_view url, std::string& problem) {
    if (url.size() > kMaxLength) {
        problem = "the address is longer than " + std::to_string(kMaxLength) + " characters";
        return std::nullopt;
    }
    HttpAddress a;
    std::size_t at;
    if (TextTools::startsWithNoCase(url, "http://")) {
        at = 7;
    } else if (TextTools::startsWithNoCase(url, "https://")) {
        at = 8;
        a.tls = true;
        a.port = 443;
    } else {
        problem = "only http:// and https:// addresses can be used";
        return std::nullopt;
    }
    // Spaces, control characters and bytes outside ASCII are refused in the whole text, so a line
    // break cannot get from here into the request line or the Host header.
    for (std::size_t i = 0; i < url.size(); ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (c <= 0x20 || c >= 0x7f) {
            problem = "the address holds a character that is not allowed at position " +
                      std::to_string(i);
            return std::nullopt;
        }
    }
    // Host and port end at the path, the query or the fragment, whichever comes first, so an '@'
    // or ':' after that point is not looked at.
    std::size_t end = url.find_first_of("/?#", at);
    if (end == std::string_view::npos)
        end = url.size();
    std::string_view authority = url.substr(at, end - at);
    if (authority.find('@') != std::string_view::npos) {
        problem = "the address may not hold a user name";
        return std::nullopt;
    }
    std::string_view portText;
    bool hasPort = false;
    // An IPv6 host contains colons itself, so the port is searched for only after the closing
    // bracket.
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) {
            problem = "the address's IPv6 host has no closing ']'";
            return std::nullopt;
        }
        a.host = std::string(authority.substr(1, close - 1));
        for (char c : a.host)
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') {
                problem = "the address's IPv6 host is not an IPv6 address";
                return std::nullopt;
            }
        std::string_view rest = authority.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') {
                problem = "the address has text after its IPv6 host";
                return std::nullopt;
            }
            hasPort = true;
            portText = rest.substr(1);
        }
    } else {
        // Splits at the first colon. An IPv6 host without brackets, such as ::1, therefore leaves
        // an empty host and is refused below.
        const auto colon = authority.find(':');
        a.host = std::string(authority.substr(0, colon));
        if (colon != std::string_view::npos) {
            hasPort = true;
            portText = authority.substr(colon + 1);
        }
        for (char c : a.host)
            if (!nameCharacter(c)) {
                problem = "the address's host name holds a character that is not allowed";
                return std::nullopt;
            }
    }
    // 253 characters is the longest a DNS name can be in text form.
    if (a.host.empty() || a.host.size() > 253) {
        problem = a.host.empty() ? "the address has no host" : "the address's host is too long";
        return std::nullopt;
    }
    if (hasPort) {
        int port = 0;
        // At most five digits, so the sum stays at or below 99999 and cannot overflow before the
        // range check.
        bool digits = !portText.empty() && portText.size() <= 5;
        for (std::size_t i = 0; digits && i < portText.size(); ++i) {
            digits = std::isdigit(static_cast<unsigned char>(portText[i]));
            port = port * 10 + (portText[i] - '0');
        }
        if (!digits || port < 1 || port > 65535) {
            problem = "the address's port is not a number from 1 to 65535";
            return std::nullopt;
        }
        a.port = port;
    }
    std::string_view rest = url.substr(end);
    // The fragment is for the client alone and is not sent to a server.
    if (const auto hash = rest.find('#'); hash != std::string_view::npos)
        rest = rest.substr(0, hash);
    // The path must start with '/', so a host followed directly by ?x=1 gets the path /?x=1.
    if (rest.empty())
        a.path = "/";
    else if (rest.front() == '?')
        a.path = "/" + std::string(rest);
    else
        a.path = std::string(rest);
    return a;
}

std::string HttpAddress::hostHeader() const {
    std::string h = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    // The port is left out when it is the scheme's own: ::1 on port 8080 gives [::1]:8080, but on
    // port 80 without TLS just [::1].
    if (port != (tls ? 443 : 80))
        h += ":" + std::to_string(port);
    return h;
}

std::string HttpAddress::origin() const {
    // Unlike the Host header, the origin names the port even when it is the default.
    const std::string h = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    return (tls ? "https://" : "http://") + h + ":" + std::to_string(port);
}

} // namespace kv
