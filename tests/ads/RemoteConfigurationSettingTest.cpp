/*
 * Runs the remote settings component against a real HTTP client and a loopback server, and checks
 * what reaches its fields, the log and the ad manager. A test first shapes the source of the
 * values, through serve() or settings, and then calls startGame(), which wires the service and the
 * scene objects and pumps the world until the ad double is called. The values come from the
 * answer, from the cache file in the temporary folder or from the defaults. The service, the
 * settings and the component's instance are process-wide, so the fixture clears them around a
 * test.
 */
#include "platform/services/AdTestKit.h"

#include "ads/RemoteConfigurationSetting.h"
#include "game/IAdNetworkStart.h"
#include "game/IRemoteAddresses.h"
#include "game/Seams.h"
#include "platform/core/CaptureLogSink.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/services/HttpServerThread.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/config/HttpRemoteConfig.h"
#include "platform/store/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

namespace kv {
namespace {

using namespace std::chrono_literals;

// Stands in for the ad manager behind the seam.
class NetworkStartDouble : public Behaviour, public IAdNetworkStart {
    KV_COMPONENT(NetworkStartDouble, Behaviour)
public:
    std::vector<std::string> calls;
    void setAdmobFormats(bool banner, bool medium, bool inter, bool rewarded,
                         bool appOpen) override {
        // The five flags become one string in parameter order, so banner and rewarded alone give
        // "formats 1 0 0 1 0", and one comparison of calls covers both the values and the order.
        std::string s = "formats";
        for (bool b : {banner, medium, inter, rewarded, appOpen})
            s += b ? " 1" : " 0";
        calls.push_back(s);
    }
    void InitializeMaxlovin() override { calls.push_back("InitializeMaxlovin"); }
};
KV_REGISTER(NetworkStartDouble) {}

class RemoteSettingsTest : public ::testing::Test {
protected:
    RemoteSettingsTest() {
        RemoteConfigurationSetting::instance.reset();
        settings.configTimeoutSeconds = 0.3;
    }
    ~RemoteSettingsTest() override {
        // This runs before the members are destroyed: the service was given data.path() and
        // w.queue, so the global reference to it must go first.
        RemoteConfigService::use(nullptr);
        ServiceSettings::use({});
    }

    // A loopback server answering with `document` after `delay`.
    void serve(std::string document, std::chrono::milliseconds delay = 0ms) {
        // Captured by value, because the handler runs after serve() has returned and its
        // parameters are gone.
        server = std::make_unique<HttpServerThread>(
            nullptr, [document, delay](const std::string&, const std::string&, int& status,
                                       std::string& reply) {
                std::this_thread::sleep_for(delay);
                status = 200;
                reply = document;
            });
        // Port 0 lets the system pick a free port, so the address can be read only once the server
        // has started.
        ASSERT_TRUE(server->start("127.0.0.1", 0));
        settings.configServer = server->address() + "/settings.json";
    }

    // One start of the game: the service, the component set as the scene sets it, and the
    // ad manager's double; runs until the networks were started.
    RemoteConfigurationSetting* startGame(std::chrono::milliseconds httpTimeout = 300ms) {
        ServiceSettings::use(settings);
        // The address is taken here, so serve() or a change to settings has no effect on this
        // start if it comes later.
        service = std::make_shared<HttpRemoteConfig>(settings.configServer, httpTimeout,
                                                     data.path(), w.queue);
        RemoteConfigService::use(service);
        GameObject* manager = w.world.createObject("Ads Manager");
        ads = manager->addComponent<NetworkStartDouble>();
        GameObject* o = w.world.createObject("RemoteSettings");
        auto* r = o->addComponent<RemoteConfigurationSetting>();
        // Starting from true lets a later EXPECT_FALSE prove that the settings overwrote the
        // field.
        r->AdInter = true; // the scene had the MAX interstitial on
        r->adsManager = manager;
        // If the wait runs out the expectation fails, but the component is still returned and the
        // test goes on.
        EXPECT_TRUE(w.pumpUntil([&] { return !ads->calls.empty(); }));
        return r;
    }

    // Members are destroyed in reverse order: service and server are released before the world
    // whose queue the service was given, and the folder goes last.
    test::TempFolder data;
    ServiceSettings settings;
    CaptureLogSink::Scope log;
    test::AdWorld w;
    std::unique_ptr<HttpServerThread> server;
    std::shared_ptr<HttpRemoteConfig> service;
    // The double of the latest startGame(); a second start in the same test replaces it.
    NetworkStartDouble* ads = nullptr;
};

TEST_F(RemoteSettingsTest, AFirstStartOfflineUsesTheDefaultsAndStillStartsTheNetworks) {
    settings.configServer = "http://127.0.0.1:1/settings.json"; // nobody listens
    RemoteConfigurationSetting* r = startGame();
    EXPECT_TRUE(log->contains("[RemoteConfigurationSetting] The services platform started."));
    EXPECT_TRUE(log->contains("Using default configuration values."));
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"formats 0 0 0 0 0", "InitializeMaxlovin"}));
    EXPECT_FALSE(r->AdInter);
    EXPECT_EQ(r->moreGames, "") << "the more-games button opens an empty address";
    const IRemoteAddresses* menus = Seams::find<IRemoteAddresses>();
    ASSERT_EQ(menus, r);
    // Presence and content are checked apart: the address exists even when its text is empty.
    ASSERT_TRUE(menus->moreGamesAddress());
    EXPECT_EQ(*menus->moreGamesAddress(), "");
    EXPECT_EQ(RemoteConfigurationSetting::instance.get(), r);
    EXPECT_TRUE(log->contains("Fetched value for 'someKey': defaultValue"));
}

TEST_F(RemoteSettingsTest, ARemoteAnswerFillsEveryFieldAndAMissingKeyTurnsItsSwitchOff) {
    serve(R"({"AdmobBanner": true, "AdmobRewarded": "true", "AdBanner": true,
              "ShowGameExitInter": true, "GameplayAdsDealy": 30.5, "someKey": "hello",
              "moreGames": "https://korvessa.example/more"})");
    RemoteConfigurationSetting* r = startGame();
    EXPECT_TRUE(log->contains("Using remote configuration values."));
    // The quoted "true" of AdmobRewarded counts like a bare true, and formats lacking from the
    // answer are 0.
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"formats 1 0 0 1 0", "InitializeMaxlovin"}));
    EXPECT_FALSE(r->AdInter) << "lacking from the answer: off, whatever the scene said";
    EXPECT_TRUE(r->AdBanner);
    // Keys and fields need not share a name: this field is not a key of the answer, just as
    // GameplayAdsDealy arrives in InGameADTime.
    EXPECT_TRUE(r->ShowExitInter);
    EXPECT_TRUE(r->MainMenuExitAdmobInterstitial);
    EXPECT_FLOAT_EQ(r->InGameADTime, 30.5f);
    EXPECT_EQ(r->moreGames, "https://korvessa.example/more");
    EXPECT_TRUE(log->contains("Fetched value for 'someKey': hello"));
}

TEST_F(RemoteSettingsTest, ALaterStartWithoutTheNetworkUsesTheCachedValues) {
    serve(R"({"AdInter": true, "IsShowThirdIntertital": true})");
    startGame();
    // The address stays in settings, so the second start still tries it, fails and falls back to
    // the cache in the same data folder.
    server.reset();
    RemoteConfigurationSetting::instance.reset();
    RemoteConfigurationSetting* again = startGame();
    EXPECT_TRUE(log->contains("Using cached configuration values."));
    // The defaults would have turned this off, as in the offline first start, so true shows that
    // the cache was read.
    EXPECT_TRUE(again->AdInter);
    EXPECT_TRUE(again->IsShowThirdIntertital);
}

TEST_F(RemoteSettingsTest, WrongValuesReadAsTheDefaultWithOneWarningNamingTheKey) {
    // Three values have a wrong type or range and AdMrec is good, which shows that one bad value
    // does not spoil the others.
    serve(R"({"AdInter": 1, "AdMrec": true, "GameplayAdsDealy": -5, "rateUs": false})");
    RemoteConfigurationSetting* r = startGame();
    EXPECT_FALSE(r->AdInter);
    EXPECT_TRUE(r->AdMrec);
    EXPECT_FLOAT_EQ(r->InGameADTime, 0.0f);
    EXPECT_EQ(r->rateUs, "");
    // Counted rather than searched for, so a repeated warning fails too.
    EXPECT_EQ(
        log->count("The remote setting 'AdInter' is 1, not true or false; its default is used"), 1);
    EXPECT_EQ(log->count("The remote setting 'GameplayAdsDealy' is -5, not a number in range; its "
                         "default is used"),
              1);
    EXPECT_EQ(log->count("The remote setting 'rateUs' is false, not a text; its default is used"),
              1);
}

TEST_F(RemoteSettingsTest, ADamagedCacheIsSetAsideAndTheDefaultsAreUsed) {
    // The text breaks off inside "true". The temporary stream closes at the end of the statement,
    // so the file is fully written before the service is made.
    std::ofstream(data.path() / HttpRemoteConfig::kCacheFile) << "{\"values\": {\"AdInter\": tr";
    settings.configServer = "";
    RemoteConfigurationSetting* r = startGame();
    EXPECT_TRUE(log->contains("Using default configuration values."));
    EXPECT_FALSE(r->AdInter);
    EXPECT_FALSE(std::filesystem::exists(data.path() / HttpRemoteConfig::kCacheFile));
    bool reported = false, kept = false;
    for (const LogLine& l : log->lines())
        reported = reported || (l.level == LogLevel::Error &&
                                l.text.find("remote-config.json is damaged") != std::string::npos);
    // Only the start of the name is compared, as the rest of it is not fixed here.
    for (const auto& e : std::filesystem::directory_iterator(data.path()))
        kept = kept || e.path().filename().string().starts_with("remote-config.json.corrupt-");
    EXPECT_TRUE(reported);
    EXPECT_TRUE(kept);
}

TEST_F(RemoteSettingsTest, AFetchThatNeverCompletesGivesWayAfterTheTimeOut) {
    // Three limits are in play: the settings give up after 0.1 s, the answer comes after 1 s, and
    // the HTTP exchange allows 5 s, so the answer is late but not lost.
    serve(R"({"AdInter": true})", 1000ms);
    settings.configTimeoutSeconds = 0.1;
    startGame(5000ms); // the HTTP exchange itself would wait far longer
    // The networks started on the defaults before the late answer could be cached.
    EXPECT_FALSE(std::filesystem::exists(data.path() / HttpRemoteConfig::kCacheFile));
    EXPECT_TRUE(log->contains("Using default configuration values."));
    EXPECT_EQ(ads->calls.size(), 2u);
    // The late answer arrives: kept for the next start, and nothing starts twice.
    EXPECT_TRUE(w.pumpUntil(
        [&] { return std::filesystem::exists(data.path() / HttpRemoteConfig::kCacheFile); }));
    // A few more steps give a second start, if the late answer caused one, the chance to show up
    // in calls.
    w.pumpFor(20ms);
    EXPECT_EQ(ads->calls.size(), 2u);
}

} // namespace
} // namespace kv
