#pragma once

#include "platform/math/Color.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace kv {

// A house ad as the ad server sends it and the overlay draws it: a promotion of one of the
// game's own missions or hangar items, drawn from colours and texts (no picture files).
struct AdCreative {
    std::string id;
    std::string title;
    std::string text;
    std::string callToAction;
    Color background{0.1f, 0.12f, 0.16f, 1.0f};
    Color accent{0.95f, 0.65f, 0.15f, 1.0f};
    std::vector<std::string> formats; // empty: every format

    bool servesFormat(const std::string& format) const;
    nlohmann::json toJson() const;
    // Null with `error` naming the key when the object is not a creative.
    static std::optional<AdCreative> fromJson(const nlohmann::json& j, std::string& error);
};

} // namespace kv
