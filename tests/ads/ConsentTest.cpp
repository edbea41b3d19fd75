/*
 * Checks how the player's privacy choice travels from the consent form or the first-start panel to
 * the mediation network, and how it survives a restart. The fixture runs the ad services against
 * an in-process server, with a recording presenter in place of the screen and a temporary folder
 * for the consent record. Tests set the server or the stored keys first, start the networks, then
 * let GDPRS run and compare what the consent service, PlayerConsent and the network report. The
 * last test needs no networks and runs the adapter step on a double of the manager.
 */
#include "platform/services/AdTestKit.h"

#include "ads/AdsConsentFirstController.h"
#include "ads/GDPRS.h"
#include "ads/MediationAdapterConsent.h"
#include "ads/PlayerConsent.h"
#include "game/ProgressKeys.h"
#include "platform/core/CaptureLogSink.h"
#include "platform/core/GameObject.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/ads/AdNetworks.h"
#include "platform/services/ads/AdServices.h"
#include "platform/services/ads/MaxClient.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "platform/store/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kv {
namespace {

class ConsentTest : public ::testing::Test {
protected:
    ConsentTest() {
        Prefs::use(&store);
        Prefs::setInt(keys::ConsentAd, 1); // the first-start panel was confirmed
    }
    // The services go first, while the server, presenter and queue they were given still exist.
    // Prefs is detached before the store it points to is destroyed.
    ~ConsentTest() override {
        services.reset();
        Prefs::use(nullptr);
        ServiceSettings::use({});
    }

    // Calling this again plays a restart of the app: the old services are gone before the new ones
    // open the same folder, so only what was written there carries over. The presenter is taken at
    // the call, so a test that wants a new one assigns it beforehand.
    void startNetworks() {
        services.reset();
        AdServices::Options o;
        o.dataFolder = data.path();
        services = AdServices::start(server, o, presenter, w.queue);
    }
    // GDPRS starting in a scene; runs until the consent service has nothing more to do.
    GDPRS* startForm() {
        auto* form = w.world.createObject("Consent")->addComponent<GDPRS>();
        w.pumpFor(std::chrono::milliseconds(60));
        return form;
    }
    // Valid only after startNetworks(), and fetched anew for each use because a restart replaces
    // the object behind it.
    ConsentInformation& consent() { return AdNetworks::admob()->consentInformation(); }

    MemoryStore store;
    test::TempFolder data;
    CaptureLogSink::Scope log;
    test::AdWorld w;
    std::shared_ptr<test::RecordingPresenter> presenter =
        std::make_shared<test::RecordingPresenter>();
    std::shared_ptr<AdServer> server =
        std::make_shared<AdServer>(test::testCreatives(), AdServer::Settings{});
    std::unique_ptr<AdServices> services;
};

TEST_F(ConsentTest, ARequiredFormShowsUntilAnsweredAndThePlayersAnswerReachesTheMediationNetwork) {
    server->setConsentRequired(true);
    startNetworks();
    // Starts from yes, so that the no found later can only have come from the player's answer.
    AdNetworks::max()->setHasUserConsent(true);
    startForm();
    ASSERT_TRUE(presenter->consentAnswer) << "the form is on screen";
    EXPECT_EQ(consent().consentStatus(), ConsentStatus::Required);
    EXPECT_EQ(presenter->consentForm.title, "Your privacy");
    presenter->answerConsent(false);
    w.pumpFor(std::chrono::milliseconds(60));
    EXPECT_EQ(consent().consentStatus(), ConsentStatus::Obtained);
    // The value is optional: comparing it with false asks for a recorded no, which an empty value
    // would not satisfy.
    EXPECT_EQ(consent().userConsent(), false);
    EXPECT_FALSE(AdNetworks::max()->hasUserConsent()) << "the real answer, not a plain yes";
    EXPECT_FALSE(presenter->consentAnswer) << "loaded again, but no longer required";

    // The service keeps its record: the next start asks nothing.
    presenter = std::make_shared<test::RecordingPresenter>();
    startNetworks();
    startForm();
    EXPECT_FALSE(presenter->consentAnswer);
    EXPECT_EQ(consent().consentStatus(), ConsentStatus::Obtained);
    // The panel key is still 1 from the fixture, so this shows that the form's no outweighs the
    // earlier confirmation.
    EXPECT_FALSE(PlayerConsent::granted());
}

TEST_F(ConsentTest, ConsentNotRequiredLoadsTheFormWithoutShowingIt) {
    startNetworks();
    GDPRS* form = startForm();
    EXPECT_TRUE(form->_consentForm) << "loaded";
    EXPECT_EQ(consent().consentStatus(), ConsentStatus::NotRequired);
    EXPECT_TRUE(consent().isConsentFormAvailable());
    EXPECT_FALSE(presenter->consentAnswer);
    EXPECT_TRUE(PlayerConsent::granted()) << "the first-start confirmation stands";
    Prefs::setInt(keys::ConsentAd, 0);
    EXPECT_FALSE(PlayerConsent::granted()) << "not before the panel was confirmed";
}

TEST_F(ConsentTest, ConfirmingTheFirstStartPanelReachesANetworkStartedBefore) {
    Prefs::setInt(keys::ConsentAd, 0);
    startNetworks();
    // Passes on the state as it is now, which is no consent because the key is 0.
    PlayerConsent::tellMediationNetwork(); // the networks started before the player agreed
    EXPECT_FALSE(AdNetworks::max()->hasUserConsent());
    auto* screen = w.world.createObject("Consent")->addComponent<AdsConsentFirstController>();
    // One press has to do two things, store the key and tell the network that is already running;
    // there is no restart between the press and the checks.
    screen->Okbutton();
    EXPECT_EQ(Prefs::getInt(keys::ConsentAd), 1);
    EXPECT_TRUE(AdNetworks::max()->hasUserConsent());
}

TEST_F(ConsentTest, TheDebugGeographyAppliesOnlyWhenTheDebugSettingIsOn) {
    startNetworks();
    ServiceSettings s;
    // The device is registered as a test device in both halves, so the debug flag alone makes the
    // difference. The id comes from the consent service, hence the networks start first.
    s.testDeviceId = consent().deviceHashedId();
    ServiceSettings::use(s);
    startForm();
    EXPECT_FALSE(presenter->consentAnswer) << "debug setting off: the real region counts";
    s.debugConsent = true;
    ServiceSettings::use(s);
    startForm();
    EXPECT_TRUE(presenter->consentAnswer) << "debug geography: the European Economic Area";
}

TEST_F(ConsentTest, ADamagedConsentRecordIsSetAsideAndThePlayerAskedAgain) {
    const std::string device(32, 'A');
    // Each entry breaks the record in another way: cut-off text, a number too large for 32 bits,
    // statuses just below and above the accepted ones, and a value no integer can hold. In the
    // second, 4294967296 cut to 32 bits would become 0 and let the stored yes through.
    const std::string records[] = {
        "{\"device\": 12",
        // A status is read as the whole number it is, never narrowed first (2^32 is not 0).
        "{\"device\": \"" + device + "\", \"status\": 4294967296, \"consent\": true}",
        "{\"device\": \"" + device + "\", \"status\": -1}",
        "{\"device\": \"" + device + "\", \"status\": 4}",
        "{\"device\": \"" + device + "\", \"status\": 1e300}",
        "", // a directory
    };
    for (const std::string& record : records) {
        // The previous round ended with an answered form, so its record has to go or it would
        // decide this round.
        std::filesystem::remove_all(data.path());
        std::filesystem::create_directories(data.path());
        if (record.empty())
            std::filesystem::create_directories(data.path() / "consent.json");
        else
            std::ofstream(data.path() / "consent.json") << record;
        // Cleared so that the error found below belongs to this round's start.
        log->clear();
        server->setConsentRequired(true);
        startNetworks();
        bool reported = false;
        for (const LogLine& l : log->lines())
            reported = reported || (l.level == LogLevel::Error &&
                                    l.text.find("consent.json is damaged") != std::string::npos);
        EXPECT_TRUE(reported) << record;
        // Checked before the form starts, because answering it moves the status on from Unknown.
        EXPECT_EQ(consent().consentStatus(), ConsentStatus::Unknown) << record;
        // Tests whether any answer is present, not whether it was no: a damaged record must leave
        // the value empty.
        EXPECT_FALSE(consent().userConsent()) << record;
        EXPECT_EQ(consent().deviceHashedId().size(), 32u);
        EXPECT_TRUE(std::filesystem::is_regular_file(data.path() / "consent.json"))
            << "a fresh record takes its place";
        startForm();
        EXPECT_TRUE(presenter->consentAnswer) << record;
        presenter->answerConsent(true);
        w.pumpFor(std::chrono::milliseconds(20));
    }
}

// The ad manager's part of the adapter step.
struct ManagerDouble {
    bool isAdmobInitialized = false, isAdmobBannerInitialized = false;
    bool isAdmobBanner = true, isDoubleBannerBanner = true, isAdmobAppOpen = true,
         isAdmobMedium = true, isAdmobInter = true, isAdmobRewarded = true;
    std::vector<std::string> loads;
    void LoadAdmobSmallBanner() { loads.push_back("banner"); }
    void LoadAdmobSmallBanner2() { loads.push_back("banner2"); }
    void LoadAdmobAppOpenAd() { loads.push_back("appopen"); }
    void LoadAdmobAppOpenAd2() { loads.push_back("appopen2"); }
    void LoadAdmobMediumBanner() { loads.push_back("medium"); }
    void LoadAdmobInterstitial() { loads.push_back("inter"); }
    void LoadAdmobRewardedVideo() { loads.push_back("rewarded"); }
};

TEST_F(ConsentTest, OnlyTheNetworksOwnAdapterReleasesTheFirstLoads) {
    struct Case {
        const char* adapter;
        int removeAds;
        std::vector<std::string> loads;
    };
    // The lists are compared in order. With ads removed only the rewarded load remains, and
    // "appopen2" is expected nowhere, so an early second app-open load would fail the first case.
    const Case cases[] = {
        {"com.google.android.gms.ads.MobileAds",
         0,
         {"banner", "banner2", "appopen", "medium", "inter", "rewarded"}},
        {"GADMobileAds", 1, {"rewarded"}},
        {"HouseAdsAdapter", 0, {}},
    };
    for (const Case& c : cases) {
        Prefs::setInt(keys::RemoveAds, c.removeAds);
        log->clear();
        ManagerDouble m;
        MediationAdapterConsent::run(m, c.adapter);
        EXPECT_EQ(m.loads, c.loads) << c.adapter;
        EXPECT_EQ(m.isAdmobInitialized, !c.loads.empty()) << c.adapter;
        EXPECT_EQ(log->contains("QZ >> Admob consent is send"), !c.loads.empty()) << c.adapter;
        // Logged only when ads are not removed and the adapter matched, so of the three cases just
        // the first expects it.
        EXPECT_EQ(log->contains("......Load calls"), c.removeAds == 0 && !c.loads.empty())
            << c.adapter;
    }
}

} // namespace
} // namespace kv
