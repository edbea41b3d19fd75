#pragma once

#include "platform/services/ads/ConsentInformation.h"

#include <filesystem>
#include <memory>

namespace kv {

class AdPresenter;
class AdServerConnection;

// The consent-information service of AdmobClient. Its record (status, the player's answer and
// this device's id) is `consent.json` in the folder given; a damaged record is set aside,
// reported and started afresh. An empty folder keeps the record in memory.
class AdmobConsentClient : public ConsentInformation {
public:
    AdmobConsentClient(std::filesystem::path folder, std::weak_ptr<AdServerConnection> connection,
                       std::shared_ptr<AdPresenter> presenter);

    void update(const ConsentRequestParameters& parameters, CallbackReceiver receiver,
                std::function<void(const std::optional<FormError>&)> done) override;
    ConsentStatus consentStatus() const override { return status_; }
    bool isConsentFormAvailable() const override { return formAvailable_; }
    void loadForm(CallbackReceiver receiver,
                  std::function<void(std::shared_ptr<ConsentForm>, const std::optional<FormError>&)>
                      done) override;
    std::optional<bool> userConsent() const override { return consent_; }
    std::string deviceHashedId() const override { return device_; }
    void reset() override;

    // The form's answer (called by the form on the main thread).
    void answered(bool consented);

private:
    void readRecord();
    void writeRecord() const;

    std::filesystem::path file_;
    static constexpr std::size_t kMaxRecordBytes = 4096;
    std::weak_ptr<AdServerConnection> connection_;
    std::shared_ptr<AdPresenter> presenter_;
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
    ConsentStatus status_ = ConsentStatus::Unknown;
    bool formAvailable_ = false;
    std::optional<bool> consent_;
    std::string device_;
};

} // namespace kv
