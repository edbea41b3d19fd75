#pragma once

#include "platform/services/CallbackReceiver.h"
#include "platform/services/ads/ConsentForm.h"
#include "platform/services/ads/ConsentTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kv {

// The mobile-ads network's consent-information service: asks the ad server whether this
// player's consent must be collected, keeps the status and the player's answer (its own
// record, across runs), and loads the consent form. Main thread only; completions arrive at
// the start of a later frame while their receiver is there.
class ConsentInformation {
public:
    virtual ~ConsentInformation() = default;
    virtual void update(const ConsentRequestParameters& parameters, CallbackReceiver receiver,
                        std::function<void(const std::optional<FormError>&)> done) = 0;
    virtual ConsentStatus consentStatus() const = 0;
    virtual bool isConsentFormAvailable() const = 0;
    virtual void
    loadForm(CallbackReceiver receiver,
             std::function<void(std::shared_ptr<ConsentForm>, const std::optional<FormError>&)>
                 done) = 0;
    // The player's answer in the form, this run or an earlier one; none before the first.
    virtual std::optional<bool> userConsent() const = 0;
    // This device's hashed id as debug settings list it (32 hexadecimal digits).
    virtual std::string deviceHashedId() const = 0;
    // Forgets the status and the answer.
    virtual void reset() = 0;
};

} // namespace kv
