#pragma once

#include "platform/core/FieldTypeOf.h"

#include <string>

namespace kv {

// The mobile-ads network's app id and unit ids, as the deployment's scene sets them.
struct AdmobId {
    std::string ADMOB_APP_ID, ADMOB_BANNER_AD_ID, ADMOB_BANNER_AD_ID_2, ADMOB_MEDIUM_BANNER_AD_ID,
        ADMOB_INTERTITIAL_AD_ID, ADMOB_REWARDED_AD_ID, ADMOB_AppOpen_AD_ID, ADMOB_AppOpen_AD_ID_2,
        ADMOB_AppOpen_AD_ID_3;

    static void describe(RecordBuilder<AdmobId>& r);
};

} // namespace kv
