#pragma once

namespace kv {

// The legacy ad facade's ShowAd, which answers process-wide with no scene object. The ads
// folder installs its handler when its classes register (`AdsManager_OLD`, src/ads/); without
// one, ShowAd does nothing.
class LegacyAdFacade {
public:
    using Handler = void (*)();

    static void install(Handler handler) { slot() = handler; }
    static void ShowAd() {
        if (Handler h = slot())
            h();
    }

private:
    static Handler& slot() {
        static Handler handler = nullptr;
        return handler;
    }
};

} // namespace kv
