#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace kv {

// FNV-1a over bytes: a fingerprint, not a safeguard against anyone who means harm.
class Fnv64 {
public:
    void add(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value_ ^= p[i];
            value_ *= 0x100000001b3ull;
        }
    }
    void add(std::string_view text) {
        add(text.data(), text.size());
        add(std::uint64_t{text.size()}); // "ab" + "c" differs from "a" + "bc"
    }
    template <class T> void add(T number) requires std::is_arithmetic_v<T> {
        add(&number, sizeof number);
    }
    std::uint64_t value() const { return value_; }
    std::string hex() const {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value_));
        return text;
    }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

} // namespace kv
