#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kv {

// An http or https address of an outside service, taken apart without recursion or regular
// expressions, so any text (a megabyte of it, control characters, another scheme) is refused
// with a reason instead of reaching the network code.
struct HttpAddress {
    static constexpr std::size_t kMaxLength = 2048;

    bool tls = false;      // https
    std::string host;      // a name or an IPv4 address, or an IPv6 address without brackets
    int port = 80;         // the scheme's own unless given
    std::string path{"/"}; // with the query, if any

    // None with `problem` set when `url` is not an http or https address with a host.
    static std::optional<HttpAddress> parse(std::string_view url, std::string& problem);
    // "http://host:port"
    std::string origin() const;
    // `host` as it goes into the Host header (IPv6 in brackets, the port when not the scheme's).
    std::string hostHeader() const;
};

} // namespace kv
