#pragma once

#include "platform/services/ads/AdServerAnswer.h"
#include "platform/services/ads/AdmobTypes.h"

namespace kv {

// The mobile-ads network's error for an ad server answer without an ad (codes in
// AdmobTypes.h); `problem` says why an answer that came through holds none.
inline AdmobAdError admobErrorOf(const AdServerAnswer& a, const std::string& problem) {
    switch (a.kind) {
    case AdServerAnswer::Kind::Ok:
        return {0, "Internal error: " + problem};
    case AdServerAnswer::Kind::NoFill:
        return {3, "No fill."};
    case AdServerAnswer::Kind::Refused:
    case AdServerAnswer::Kind::TimedOut:
    case AdServerAnswer::Kind::Failed:
        return {2, "Network error: " + a.detail};
    case AdServerAnswer::Kind::Rejected:
        return {1, "Invalid request: " + a.detail};
    default:
        return {0, "Internal error: " + a.detail};
    }
}

} // namespace kv
