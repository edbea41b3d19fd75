#pragma once

#include "platform/core/FieldTypeOf.h"

#include <string>

namespace kv {

// The mediation network's SDK key and unit ids, as the deployment's scene sets them.
struct MaxId {
    std::string MaxSdkKey, LovinBanner, LovinBanner2, LovinMRec, LovinInterstitial, LovinRewarded,
        LovinAppOpen;

    static void describe(RecordBuilder<MaxId>& r);
};

} // namespace kv
