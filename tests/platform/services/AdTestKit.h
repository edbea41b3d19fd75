#pragma once

#include "platform/core/World.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/ads/AdPresenter.h"
#include "platform/services/ads/AdServer.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace kv::test {

// Shows nothing; keeps what the networks asked to show so a test can play the player's part.
class RecordingPresenter : public AdPresenter {
public:
    struct Shown {
        FullScreenAdView view;
        FullScreenAdHandlers handlers;
    };
    std::vector<Shown> fullScreen;
    std::map<std::string, BannerView> banners;
    bool showing = false;
    std::function<void(bool)> consentAnswer;
    ConsentFormView consentForm;

    bool isShowingFullScreen() const override { return showing; }
    bool presentFullScreen(const FullScreenAdView& view, FullScreenAdHandlers handlers) override {
        if (showing)
            return false;
        showing = true;
        fullScreen.push_back({view, std::move(handlers)});
        return true;
    }
    void showBanner(const std::string& key, const BannerView& view) override {
        banners[key] = view;
    }
    void hideBanner(const std::string& key) override { banners.erase(key); }
    bool presentConsentForm(const ConsentFormView& view,
                            std::function<void(bool)> answered) override {
        if (showing)
            return false;
        showing = true;
        consentForm = view;
        consentAnswer = std::move(answered);
        return true;
    }

    // The player's part in the last full-screen ad.
    FullScreenAdHandlers& last() { return fullScreen.back().handlers; }
    void close() {
        showing = false;
        last().closed();
    }
    void answerConsent(bool yes) {
        showing = false;
        auto answer = std::move(consentAnswer);
        answer(yes);
    }
};

inline std::vector<AdCreative> testCreatives() {
    AdCreative a;
    a.id = "mission-a";
    a.title = "Mission A";
    a.text = "Play mission A";
    a.callToAction = "Play";
    AdCreative b = a;
    b.id = "hangar-b";
    b.title = "Hangar B";
    return {a, b};
}

// A world on the simulated clock with the main-thread queue in its frame.
struct AdWorld {
    World world;
    std::shared_ptr<MainThreadQueue> queue = MainThreadQueue::install(world);

    // Frames until `done` holds or two seconds of real time have passed (service threads work
    // in real time); false on time-out.
    bool pumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < deadline) {
            world.frame();
            if (done())
                return true;
            queue->waitForPosted(std::chrono::milliseconds(5));
        }
        return false;
    }
    // Frames for a short real time, for checks that something does not happen.
    void pumpFor(std::chrono::milliseconds span) {
        const auto deadline = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < deadline) {
            world.frame();
            queue->waitForPosted(std::chrono::milliseconds(5));
        }
        world.frame();
    }
};

} // namespace kv::test
