#pragma once

#include "platform/core/StaticFields.h"

namespace kv {

// The legacy ad facade's ShowAd, which answers process-wide with no scene object. The ads
// folder installs its handler when its classes register (`AdsManager_OLD`, src/ads/); without
// one, ShowAd does nothing.
class LegacyAdFacade {
public:
    using Handler = void (*)();

    static void install(Handler handler) { handler_ = handler; }
    static void ShowAd() {
        if (Handler h = handler_)
            h();
    }

private:
    KV_PROCESS_VALUE_OF("LegacyAdFacade", Handler, handler_);
};

} // namespace kv
