/*
 * Provides hand-driven doubles of both ad networks for tests of the ad manager. Calls from the
 * manager are recorded or stored and nothing is answered on its own: the test fires the stored
 * handlers, or uses helpers such as ready(), answer(), reward() and close(), when it wants the
 * network to respond. The manager has to register its handlers or ask for a load before the test
 * can answer. Everything runs directly on the calling thread, and receivers passed by the manager
 * are ignored.
 */
#pragma once

#include "platform/services/ads/AdmobNetwork.h"
#include "platform/services/ads/ConsentForm.h"
#include "platform/services/ads/MaxNetwork.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kv::test {

// Doubles of the two networks that do nothing by themselves: a test plays the network
// (initialised, loaded, reward, hidden) by calling the handlers the ad manager gave them.

class FakeMax : public MaxNetwork {
public:
    std::vector<std::string> calls; // "load Interstitial U", "show Rewarded U", "create Banner U"
    // Set by the test; a unit without an entry counts as not ready.
    std::map<std::string, bool> ready; // by unit
    // One set per format: registering again replaces the earlier handlers.
    std::map<MaxAdFormat, MaxAdEvents> events;
    std::function<void(const MaxSdkConfiguration&)> initialized;
    std::map<std::string, std::map<std::string, std::string>> extras; // by unit
    std::map<std::string, Color> background;
    std::map<std::string, bool> visible;
    bool consent = false;

    void setHasUserConsent(bool c) override { consent = c; }
    bool hasUserConsent() const override { return consent; }
    void setSdkKey(std::string) override {}
    void setInitializedHandler(CallbackReceiver,
                               std::function<void(const MaxSdkConfiguration&)> h) override {
        initialized = std::move(h);
    }
    void initializeSdk() override {}
    // Always true, whether or not the test has called the stored initialized handler.
    bool isInitialized() const override { return true; }
    void addEvents(MaxAdFormat f, CallbackReceiver, MaxAdEvents e) override {
        events[f] = std::move(e);
    }
    static const char* name(MaxAdFormat f) {
        // Indexed by the enum's value, so the order must match MaxAdFormat, and a new format needs
        // a name here before it is used.
        static const char* n[] = {"Interstitial", "Rewarded", "AppOpen", "Banner", "MRec"};
        return n[static_cast<int>(f)];
    }
    void loadAd(MaxAdFormat f, const std::string& u) override {
        calls.push_back(std::string("load ") + name(f) + " " + u);
    }
    // Looks the unit up without adding it, which also keeps the method const.
    bool isAdReady(MaxAdFormat, const std::string& u) const override {
        auto it = ready.find(u);
        return it != ready.end() && it->second;
    }
    // Records the call even for a unit that is not ready, so a test can catch a wrong show. The ad
    // is then used up, and the test must set ready again before the next one.
    void showAd(MaxAdFormat f, const std::string& u) override {
        calls.push_back(std::string("show ") + name(f) + " " + u);
        ready[u] = false;
    }
    void createBanner(MaxAdFormat f, const std::string& u, MaxBannerPosition) override {
        calls.push_back(std::string("create ") + name(f) + " " + u);
    }
    void setBannerExtraParameter(const std::string& u, const std::string& k,
                                 const std::string& v) override {
        extras[u][k] = v;
    }
    void setBannerBackgroundColor(const std::string& u, Color c) override { background[u] = c; }
    void setBannerWidth(const std::string&, float) override {}
    // Creating a banner does not make it visible here; isBannerShowing() stays false until this
    // call.
    void showBanner(const std::string& u) override { visible[u] = true; }
    void hideBanner(const std::string& u) override { visible[u] = false; }
    void updateBannerPosition(const std::string& u, MaxBannerPosition) override {
        calls.push_back("move " + u);
    }
    void destroyBanner(const std::string&) override {}
    bool isBannerShowing(const std::string& u) const override {
        auto it = visible.find(u);
        return it != visible.end() && it->second;
    }

    // Counts exact matches of the whole text, so "load Rewarded U" does not count a load of unit
    // "U2".
    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls)
            n += c == call;
        return n;
    }
    // For a format the manager never registered this adds an empty set, and calling one of its
    // handlers throws std::bad_function_call.
    MaxAdEvents& on(MaxAdFormat f) { return events[f]; }
};

class FakeAdmobAd : public AdmobFullScreenAd {
public:
    FakeAdmobAd(AdmobFormat f, std::string unit) : format_(f), unit_(std::move(unit)) {}
    AdmobFormat format() const override { return format_; }
    const std::string& adUnitId() const override { return unit_; }
    bool canShowAd() const override { return canShow; }
    void addEvents(CallbackReceiver, AdmobFullScreenEvents e) override { events = std::move(e); }
    // An ad can be shown once: from here on canShowAd() is false, as it is after destroy().
    void show() override {
        shown = true;
        canShow = false;
    }
    void show(std::function<void(const AdmobReward&)> earned) override {
        show();
        onEarned = std::move(earned);
    }
    void destroy() override {
        destroyed = true;
        canShow = false;
    }
    // Can be called repeatedly, and also after close(), so a test can play doubled or late
    // rewards. It does nothing if the ad was shown without a reward handler.
    void reward() {
        if (onEarned)
            onEarned(AdmobReward{"Coins", 3});
    }
    void close() {
        if (events.onAdFullScreenContentClosed)
            events.onAdFullScreenContentClosed();
    }

    // Public, so a test can fire events that have no helper of their own.
    AdmobFullScreenEvents events;
    std::function<void(const AdmobReward&)> onEarned;
    bool canShow = true, shown = false, destroyed = false;

private:
    AdmobFormat format_;
    std::string unit_;
};

class FakeBanner : public AdmobBannerView {
public:
    FakeBanner(std::string unit, AdmobAdSize size, AdmobAdPosition pos)
        : unit(std::move(unit)), size(size), position(pos) {}
    void addEvents(CallbackReceiver, AdmobBannerEvents e) override { events = std::move(e); }
    void loadAd(const AdmobAdRequest&) override { loading = true; }
    void show() override { shown = true; }
    void hide() override { shown = false; }
    void setPosition(AdmobAdPosition p) override { position = p; }
    void destroy() override { destroyed = true; }
    bool isVisible() const override { return shown; }

    std::string unit;
    AdmobAdSize size;
    AdmobAdPosition position;
    AdmobBannerEvents events;
    // A new view counts as visible at once, unlike a banner in FakeMax. Loading is only switched
    // on; the test reports the outcome through events.
    bool loading = false, shown = true, destroyed = false;
};

// Neither update() nor loadForm() calls its callback, so a consent flow started on this double
// goes no further. Tests set status and answer directly; an empty answer means the player has not
// been asked.
class FakeConsent : public ConsentInformation {
public:
    void update(const ConsentRequestParameters&, CallbackReceiver,
                std::function<void(const std::optional<FormError>&)>) override {}
    ConsentStatus consentStatus() const override { return status; }
    bool isConsentFormAvailable() const override { return false; }
    void
    loadForm(CallbackReceiver,
             std::function<void(std::shared_ptr<ConsentForm>, const std::optional<FormError>&)>)
        override {}
    std::optional<bool> userConsent() const override { return answer; }
    std::string deviceHashedId() const override { return std::string(32, '0'); }
    void reset() override {}
    ConsentStatus status = ConsentStatus::NotRequired;
    std::optional<bool> answer;
};

class FakeAdmob : public AdmobNetwork {
public:
    // A load the manager is waiting for. The request details and the receiver are not kept, so the
    // answer is delivered even if the receiver is gone.
    struct Load {
        AdmobFormat format;
        std::string unit;
        LoadDone done;
    };
    std::function<void(const AdmobInitializationStatus&)> initialized;
    std::vector<Load> loads; // pending, oldest first
    // Shared with the manager, so a test can still look at a view, for instance at its destroyed
    // flag, after the manager has let go of it.
    std::vector<std::shared_ptr<FakeBanner>> banners;
    FakeConsent consent;

    void initialize(CallbackReceiver,
                    std::function<void(const AdmobInitializationStatus&)> done) override {
        initialized = std::move(done);
    }
    void loadAd(AdmobFormat f, const std::string& u, const AdmobAdRequest&, CallbackReceiver,
                LoadDone done) override {
        loads.push_back({f, u, std::move(done)});
    }
    std::shared_ptr<AdmobBannerView> createBannerView(const std::string& u, AdmobAdSize s,
                                                      AdmobAdPosition p) override {
        banners.push_back(std::make_shared<FakeBanner>(u, s, p));
        return banners.back();
    }
    ConsentInformation& consentInformation() override { return consent; }

    // Reports every adapter ready, the network's own among them.
    void ready() {
        AdmobInitializationStatus s;
        // In ConsentTest this adapter name releases the first loads, while HouseAdsAdapter
        // releases none. Calling ready() before initialize() would invoke an empty function and
        // throw.
        s.adapterStatusMap["com.google.android.gms.ads.MobileAds"].initializationState =
            AdmobAdapterStatus::State::Ready;
        s.adapterStatusMap["HouseAdsAdapter"].description = "house ads";
        initialized(s);
    }
    int pending(AdmobFormat f) const {
        int n = 0;
        for (const auto& l : loads)
            n += l.format == f;
        return n;
    }
    // Answers the oldest pending load of the format with an ad (or no fill).
    std::shared_ptr<FakeAdmobAd> answer(AdmobFormat f, bool fill = true) {
        // With pending loads rewarded A, interstitial B and rewarded C, answering the rewarded
        // format takes A and leaves B and C in order.
        for (auto it = loads.begin(); it != loads.end(); ++it) {
            if (it->format != f)
                continue;
            // Taken out of the list before done runs, because the manager may ask for the next
            // load from inside it; that would grow the vector and invalidate the iterator.
            Load l = std::move(*it);
            loads.erase(it);
            if (!fill) {
                // The caller gets null here as well as when no load was pending, so a test that
                // must tell them apart asks pending() first.
                l.done(nullptr, AdmobAdError{3, "No fill."});
                return nullptr;
            }
            // The manager and the test hold the same ad, so the returned pointer can be used to
            // play its reward and close.
            auto ad = std::make_shared<FakeAdmobAd>(f, l.unit);
            l.done(ad, std::nullopt);
            return ad;
        }
        return nullptr;
    }
};

} // namespace kv::test
