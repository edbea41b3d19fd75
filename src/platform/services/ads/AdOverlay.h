#pragma once

#include "platform/core/Ref.h"
#include "platform/services/ads/AdPresenter.h"

#include <map>
#include <memory>
#include <string>

namespace kv {

class GameObject;
class Text;
class World;

// The desktop build's ad overlay: full-screen ads (creative, an "Ad" label, the countdown of
// rewarded ads, a close control), banners as strips at their places, and the consent form.
// It is an interface canvas of its own above every other, kept through scene changes, so an
// ad survives a scene change and takes the touches while it shows. The front end draws it
// like any canvas. Counts down in real time: ads run while the game clock is paused.
class AdOverlay : public AdPresenter {
public:
    static constexpr int kSortingOrder = 30000;
    static constexpr float kRewardSeconds = 5.0f; // when the ad does not say

    // An overlay in the world's frame (the world may outlive it; it shows nothing once the
    // world is gone).
    static std::shared_ptr<AdOverlay> install(World& world);
    explicit AdOverlay(World& world) : world_(world) {}

    bool isShowingFullScreen() const override;
    bool presentFullScreen(const FullScreenAdView& view, FullScreenAdHandlers handlers) override;
    void showBanner(const std::string& key, const BannerView& view) override;
    void hideBanner(const std::string& key) override;
    bool presentConsentForm(const ConsentFormView& view,
                            std::function<void(bool)> answered) override;

    void beginFrame(); // the countdown

    // The overlay's root object (made on first use), for tests and tools.
    GameObject* root();

private:
    enum class Showing { Nothing, Ad, ConsentForm };
    GameObject* panel(const std::string& name, Color color);
    void closeFullScreen();
    void tick(float dt);

    World& world_;
    Ref<GameObject> root_;
    Ref<GameObject> fullScreen_;
    Ref<Text> countdown_;
    Ref<GameObject> close_;
    std::map<std::string, Ref<GameObject>> banners_;
    Showing showing_ = Showing::Nothing;
    FullScreenAdHandlers handlers_;
    std::function<void(bool)> consentAnswer_;
    float remaining_ = 0.0f; // until the close control (and, rewarded, the reward) (unit: s)
    bool rewarded_ = false;
};

} // namespace kv
