#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <string>

namespace kv {

class GameObject;
class Image;

// The first-start consent screen: until the player confirms the consent panel once
// ("ConsentAd" = 1) it shows the panel with its privacy and more-games links; on every later
// start it only shows the splash for 5 s and moves on to the next start-up scene.
class AdsConsentFirstController : public Behaviour {
    KV_COMPONENT(AdsConsentFirstController, Behaviour)

public:
    static constexpr float kSplashSeconds = 5.0f;

    Ref<GameObject> userSplash;
    Ref<GameObject> consentadPanel;
    std::string PrivacyLink;
    Ref<Image> fillBar; // kept for the scene; the screen does not use it

    void start() override;

    void Okbutton();
    void PrivacyOpen();
    void MoreGamesOpen();
    void LoadConsent();
    void UserSplashScreen();
    void MainMenu();
};

} // namespace kv
