/*
 * Turns the mobile-ads calls into requests to the ad server and its answers into the network's own
 * types. Initialization, loads and banners all go through one connection, and callbacks run when
 * the connection delivers the answer to their receiver. A load that succeeds yields an ad object
 * holding the offer, the presenter and a weak link to the connection; that object then runs its
 * own showing and events.
 */
#include "platform/services/ads/AdmobClient.h"

#include "platform/core/Log.h"
#include "platform/services/ads/AdServerConnection.h"
#include "platform/services/ads/AdmobClientAd.h"
#include "platform/services/ads/AdmobClientBanner.h"
#include "platform/services/ads/AdmobErrors.h"

namespace kv {

namespace {
const char* formatName(AdmobFormat f) {
    switch (f) {
    case AdmobFormat::Interstitial:
        return "interstitial";
    case AdmobFormat::Rewarded:
        return "rewarded";
    case AdmobFormat::AppOpen:
        return "app_open";
    }
    // Reached only by a value outside the enumerators.
    return "interstitial";
}
} // namespace

// `consent_` is built from the members, not the parameters, which have been moved from by then.
// This relies on `connection_` and `presenter_` being declared before it.
AdmobClient::AdmobClient(std::shared_ptr<AdServerConnection> connection,
                         std::shared_ptr<AdPresenter> presenter, std::filesystem::path dataFolder)
    : connection_(std::move(connection)), presenter_(std::move(presenter)),
      consent_(std::move(dataFolder), connection_, presenter_) {}

// `done` gets a status whether or not the start worked, so a caller waiting for it is not left
// hanging. Success needs an `adapters` object in the answer.
void AdmobClient::initialize(CallbackReceiver receiver,
                             std::function<void(const AdmobInitializationStatus&)> done) {
    connection_->call(
        "/v1/init", {{"network", "admob"}}, receiver, [done](const AdServerAnswer& a) {
            AdmobInitializationStatus status;
            if (a.ok() && a.body.contains("adapters") && a.body["adapters"].is_object()) {
                for (const auto& [name, value] : a.body["adapters"].items()) {
                    AdmobAdapterStatus s;
                    // Only the boolean true counts as ready; a 1 or the text "true" leaves the
                    // adapter in its default state.
                    if (value.is_object() && value.contains("ready") && value["ready"] == true)
                        s.initializationState = AdmobAdapterStatus::State::Ready;
                    s.description = value.is_object() && value.contains("description") &&
                                            value["description"].is_string()
                                        ? value["description"].get<std::string>()
                                        : "";
                    status.adapterStatusMap[name] = s;
                }
            } else {
                // Like the phone SDK: the start completes, and no adapter is ready.
                Log::warning("[AdmobClient] The SDK could not start: " +
                             (a.ok() ? std::string("the answer lists no adapters") : a.detail));
                status.adapterStatusMap["com.google.android.gms.ads.MobileAds"] = {
                    AdmobAdapterStatus::State::NotReady, "Failed to reach the ad server", 0};
            }
            if (done)
                done(status);
        });
}

void AdmobClient::loadAd(AdmobFormat format, const std::string& unit, const AdmobAdRequest& request,
                         CallbackReceiver receiver, LoadDone done) {
    // The callback travels inside a job of this very connection, and the ad made from it may be
    // kept for long. A strong pointer would let either of them keep the connection and its thread
    // alive.
    std::weak_ptr<AdServerConnection> weak = connection_;
    connection_->call(
        "/v1/ads",
        {{"network", "admob"},
         {"unit", unit},
         {"format", formatName(format)},
         {"keywords", request.keywords}},
        receiver, [presenter = presenter_, weak, format, unit, done](const AdServerAnswer& a) {
            if (!done)
                return;
            std::string problem;
            std::optional<AdOffer> offer = AdOffer::fromServer(
                a, "[AdmobClient] The ad server's answer for unit '" + unit + "'", problem);
            // `done` gets either an ad and no error, or a null ad and an error. The error is built
            // from both the answer and `problem`, since an answer that arrived well can still hold
            // an unusable offer.
            if (!offer) {
                done(nullptr, admobErrorOf(a, problem));
                return;
            }
            done(std::make_shared<AdmobClientAd>(format, unit, std::move(*offer), weak, presenter),
                 std::nullopt);
        });
}

std::shared_ptr<AdmobBannerView>
AdmobClient::createBannerView(const std::string& unit, AdmobAdSize size, AdmobAdPosition position) {
    // The counter makes the presenter key unique within this client: "admob:1", then "admob:2",
    // even for two banners of the same unit.
    return std::make_shared<AdmobClientBanner>("admob:" + std::to_string(nextBanner_++), unit, size,
                                               position, connection_, presenter_);
}

} // namespace kv
