/*
 * Runs the consent form as a chain of callbacks: start sends the request, a successful update with
 * a form available leads to LoadForm, and a loaded form is shown only while the status is
 * Required. A dismissal without error passes the answer on and calls LoadForm again, so the loop
 * ends when the status changes or a step fails. Each step looks the service up afresh, because the
 * callbacks run later.
 */
#include "ads/GDPRS.h"

#include "ads/PlayerConsent.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/ads/AdNetworks.h"

namespace kv {

KV_REGISTER(GDPRS) {}

namespace {
// Null when no AdMob network is installed, so callers test the result before using it.
ConsentInformation* consentService() {
    AdmobNetwork* admob = AdNetworks::admob();
    return admob ? &admob->consentInformation() : nullptr;
}
} // namespace

void GDPRS::start() {
    ConsentInformation* consent = consentService();
    if (!consent) {
        Log::warning("[GDPRS] No consent service is installed; the consent form is not shown");
        return;
    }
    ConsentRequestParameters request;
    request.tagForUnderAgeOfConsent = false;
    // The debug geography and the test device only for a build whose settings ask for them.
    const ServiceSettings& settings = ServiceSettings::current();
    if (settings.debugConsent) {
        ConsentDebugSettings debug;
        debug.debugGeography = DebugGeography::EEA;
        if (!settings.testDeviceId.empty())
            debug.testDeviceHashedIds.push_back(settings.testDeviceId);
        request.consentDebugSettings = debug;
    }
    consent->update(request, this, [this](const std::optional<FormError>& error) {
        if (error) {
            Log::error("[GDPRS] Consent information update failed: " + error->message);
            return;
        }
        if (ConsentInformation* c = consentService(); c && c->isConsentFormAvailable())
            LoadForm();
    });
}

void GDPRS::LoadForm() {
    ConsentInformation* consent = consentService();
    if (!consent)
        return;
    consent->loadForm(this, [this](std::shared_ptr<ConsentForm> form,
                                   const std::optional<FormError>& error) {
        if (error) {
            Log::error("[GDPRS] The consent form could not be loaded: " + error->message);
            return;
        }
        _consentForm = form;
        ConsentInformation* c = consentService();
        // This test ends the loop: after an answer the form is loaded once more, the status is no
        // longer Required, and nothing is shown.
        if (!c || c->consentStatus() != ConsentStatus::Required)
            return;
        form->show(this, [this](const std::optional<FormError>& dismissError) {
            if (dismissError) {
                Log::error("[GDPRS] The consent form could not be shown: " + dismissError->message);
                return;
            }
            // Sent after every completed dismissal, before the next load, so the mediation network
            // has the answer even if that load fails.
            PlayerConsent::tellMediationNetwork();
            LoadForm(); // shows it again only while consent is still required
        });
    });
}

} // namespace kv
