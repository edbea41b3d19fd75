#pragma once

#include "platform/services/ads/AdServerAnswer.h"
#include "platform/services/ads/AdmobTypes.h"

namespace kv {

// The mobile-ads network's error for a failed ad server answer (codes in AdmobTypes.h).
inline AdmobAdError admobErrorOf(const AdServerAnswer& a) {
    switch (a.kind) {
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
