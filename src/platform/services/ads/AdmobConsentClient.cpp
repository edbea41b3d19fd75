/*
 * Keeps a player's consent state in memory and mirrors it to a small JSON record. Construction
 * reads the record or starts one with a new device id; update then asks the ad server whether
 * consent is needed, and loadForm turns a second answer into a form that the presenter can show.
 * The form passes the player's choice back through answered, which stores it. Server callbacks and
 * the form hold a weak copy of token_, since they can outlast the client, and check it before
 * touching the client.
 */
#include "platform/services/ads/AdmobConsentClient.h"

#include "platform/core/Log.h"
#include "platform/scene/ContentFiles.h"
#include "platform/services/ads/AdPresenter.h"
#include "platform/services/ads/AdServerConnection.h"
#include "platform/store/DamagedFileMover.h"
#include "platform/store/DataFile.h"

#include <cstdio>
#include <random>
#include <sstream>

namespace kv {

namespace {
// Joins four 32-bit draws, each as eight hexadecimal digits, into the 32 characters that
// readRecord demands of a device id.
std::string newDeviceId() {
    std::random_device rd;
    std::ostringstream out;
    for (int i = 0; i < 4; ++i) {
        char part[9];
        // The zero padding keeps the length fixed: a draw of 0x1F becomes 0000001F. Without it the
        // id could come out short and the record would count as damaged at the next start. The
        // ninth byte of the buffer is for the terminator.
        std::snprintf(part, sizeof part, "%08X", static_cast<unsigned>(rd()));
        out << part;
    }
    return out.str();
}

// Can outlive the client that loaded it, so owner_ may be used only after ownerAlive_ has been
// checked.
class HouseConsentForm : public ConsentForm {
public:
    HouseConsentForm(ConsentFormView view, std::weak_ptr<AdServerConnection> connection,
                     std::shared_ptr<AdPresenter> presenter, AdmobConsentClient& owner,
                     std::weak_ptr<int> ownerAlive)
        : view_(std::move(view)), connection_(std::move(connection)),
          presenter_(std::move(presenter)), owner_(owner), ownerAlive_(std::move(ownerAlive)) {}

    void show(CallbackReceiver receiver,
              std::function<void(const std::optional<FormError>&)> onDismissed) override {
        auto c = connection_.lock();
        // With the connection gone there is nothing to deliver through, so the form is not
        // presented and onDismissed does not run.
        if (!c)
            return;
        // Both outcomes, answered or not shown, go through this one path. It holds the connection
        // strongly, so delivery still works when the player takes long to answer.
        auto finish = [c, receiver, onDismissed](std::optional<FormError> error) {
            c->deliver(receiver, [onDismissed, error] {
                if (onDismissed)
                    onDismissed(error);
            });
        };
        const bool shown = presenter_->presentConsentForm(
            view_, [owner = &owner_, finish, alive = ownerAlive_](bool consented) {
                // The answer is stored before the dismissal is handed on, so onDismissed can
                // already read it from the client. If the client is gone the answer is dropped,
                // but the dismissal is still delivered.
                if (!alive.expired())
                    owner->answered(consented);
                finish(std::nullopt);
            });
        if (!shown)
            finish(FormError{1, "The consent form cannot show while another ad is on screen."});
    }

private:
    ConsentFormView view_;
    std::weak_ptr<AdServerConnection> connection_;
    std::shared_ptr<AdPresenter> presenter_;
    AdmobConsentClient& owner_;
    std::weak_ptr<int> ownerAlive_;
};
} // namespace

AdmobConsentClient::AdmobConsentClient(std::filesystem::path folder,
                                       std::weak_ptr<AdServerConnection> connection,
                                       std::shared_ptr<AdPresenter> presenter)
    : connection_(std::move(connection)), presenter_(std::move(presenter)) {
    // Otherwise file_ stays empty, which readRecord and writeRecord test before going to the disk.
    if (!folder.empty())
        file_ = folder / "consent.json";
    readRecord();
}

void AdmobConsentClient::readRecord() {
    device_.clear();
    const DataFile::Contents c =
        file_.empty() ? DataFile::Contents{} : DataFile::read(file_, kMaxRecordBytes);
    if (c.status == DataFile::Status::Unreadable) {
        // It cannot be read now (permissions, I/O): the player is asked again.
        Log::error("The consent record " + file_.string() + " " + c.problem +
                   "; the player will be asked again");
    } else if (c.status != DataFile::Status::Missing) {
        std::string ignored;
        // Contents that are not ok and text that does not parse both become a null value, which
        // fails the is_object test below, so all damage takes the same path.
        const nlohmann::json j =
            c.ok() ? ContentFiles::parse(c.text, ignored).value_or(nlohmann::json())
                   : nlohmann::json();
        // Compared as the integer it is, before any narrowing: 4294967296 is not 0.
        auto status = j.is_object() ? j.find("status") : j.end();
        // The range 0 to 3 matches the ConsentStatus values, so the cast below always gives a
        // named one. The parser stores -1 as signed and it fails the lower bound; 2.0 is a
        // floating-point number and fails both integer tests.
        const bool statusGood = status != j.end() && (status->is_number_unsigned()
                                                          ? status->get<std::uint64_t>() <= 3
                                                          : status->is_number_integer() &&
                                                                status->get<std::int64_t>() >= 0 &&
                                                                status->get<std::int64_t>() <= 3);
        // The order matters: indexing a const JSON object by a missing key is undefined, so
        // contains comes first. An absent or null consent means no answer yet, while a string
        // there rejects the whole record.
        const bool good =
            j.is_object() && j.contains("device") && j["device"].is_string() &&
            j["device"].get<std::string>().size() == 32 && statusGood &&
            (!j.contains("consent") || j["consent"].is_boolean() || j["consent"].is_null());
        if (good) {
            // Fields are taken over only once the whole record has passed, so a damaged one leaves
            // the defaults untouched.
            device_ = j["device"].get<std::string>();
            status_ = static_cast<ConsentStatus>(status->get<int>());
            if (j.contains("consent") && j["consent"].is_boolean())
                consent_ = j["consent"].get<bool>();
        } else {
            std::error_code ec;
            // This comes before the write below, which puts a new record under the same name.
            const auto kept = DamagedFileMover::moveAside(file_, ec);
            Log::error("The consent record " + file_.string() + " is damaged" +
                       (c.ok() ? "" : " (it " + c.problem + ")") + "; " +
                       (ec ? "it cannot be moved aside (" + ec.message() + ")"
                           : "it was moved to " + kept.string()) +
                       " and the player will be asked again");
        }
    }
    // An id that is still empty means no record was accepted. The new one is saved at once so that
    // the next start can find the same id.
    if (device_.empty()) {
        device_ = newDeviceId();
        writeRecord();
    }
}

// Writes the whole record each time. A failure is only logged: the state in memory stands and
// callers are not told.
void AdmobConsentClient::writeRecord() const {
    if (file_.empty())
        return;
    // A device that needs no consent and has given no answer is stored with status 1 and consent
    // null. formAvailable_ is left out, so it is false after a start until an update succeeds.
    nlohmann::json j{{"device", device_}, {"status", static_cast<int>(status_)}};
    j["consent"] = consent_ ? nlohmann::json(*consent_) : nlohmann::json(nullptr);
    if (std::string why = DataFile::write(file_, j.dump() + "\n"); !why.empty())
        Log::error("The consent record " + file_.string() + " cannot be written (" + why +
                   "); the one from before is kept");
}

void AdmobConsentClient::update(const ConsentRequestParameters& p, CallbackReceiver receiver,
                                std::function<void(const std::optional<FormError>&)> done) {
    auto c = connection_.lock();
    if (!c)
        return;
    nlohmann::json request{{"device", device_},
                           {"underAgeOfConsent", p.tagForUnderAgeOfConsent},
                           {"debugGeography", "disabled"},
                           {"testDevices", nlohmann::json::array()}};
    if (p.consentDebugSettings) {
        const auto& d = *p.consentDebugSettings;
        request["debugGeography"] = d.debugGeography == DebugGeography::EEA      ? "eea"
                                    : d.debugGeography == DebugGeography::NotEEA ? "not_eea"
                                                                                 : "disabled";
        request["testDevices"] = d.testDeviceHashedIds;
    }
    std::weak_ptr<int> alive = token_;
    c->call("/v1/consent", request, receiver, [this, alive, done](const AdServerAnswer& a) {
        // The callback captures this, so a destroyed client must be ruled out before any member is
        // used; done is then not called.
        if (alive.expired())
            return;
        std::optional<FormError> error;
        const bool good = a.ok() && a.body.contains("consentRequired") &&
                          a.body["consentRequired"].is_boolean() &&
                          a.body.contains("formAvailable") && a.body["formAvailable"].is_boolean();
        // A failed or incomplete answer leaves the status, the form flag and the record as they
        // were, and done gets the error.
        if (!good) {
            error = FormError{2, a.ok() ? "The consent answer lacks consentRequired or "
                                          "formAvailable"
                                        : a.detail};
        } else {
            formAvailable_ = a.body["formAvailable"].get<bool>();
            if (!a.body["consentRequired"].get<bool>())
                status_ = ConsentStatus::NotRequired;
            else
                status_ = consent_ ? ConsentStatus::Obtained : ConsentStatus::Required;
            writeRecord();
        }
        // Runs last, so done already sees the new status and form flag.
        if (done)
            done(error);
    });
}

// Fetches the form's title and text and wraps them in a form tied to this client. It does not look
// at formAvailable_; checking that first is left to the caller.
void AdmobConsentClient::loadForm(
    CallbackReceiver receiver,
    std::function<void(std::shared_ptr<ConsentForm>, const std::optional<FormError>&)> done) {
    auto c = connection_.lock();
    if (!c)
        return;
    std::weak_ptr<int> alive = token_;
    c->call(
        "/v1/consent/form", nlohmann::json::object(), receiver,
        [this, alive, done](const AdServerAnswer& a) {
            if (alive.expired() || !done)
                return;
            if (!a.ok() || !a.body.contains("title") || !a.body["title"].is_string() ||
                !a.body.contains("text") || !a.body["text"].is_string()) {
                done(nullptr, FormError{3, a.ok() ? "The consent form answer lacks title or text"
                                                  : a.detail});
                return;
            }
            ConsentFormView view{a.body["title"].get<std::string>(),
                                 a.body["text"].get<std::string>()};
            // The form receives token_ as a weak pointer, so holding on to a form does not make a
            // destroyed client look alive.
            done(std::make_shared<HouseConsentForm>(view, connection_, presenter_, *this, token_),
                 std::nullopt);
        });
}

// Agreeing and declining both end in Obtained; only consent_ tells them apart.
void AdmobConsentClient::answered(bool consented) {
    consent_ = consented;
    status_ = ConsentStatus::Obtained;
    writeRecord();
}

// device_ is kept, so the server still sees the same device. Writing at once keeps the old answer
// from returning at the next start.
void AdmobConsentClient::reset() {
    status_ = ConsentStatus::Unknown;
    consent_.reset();
    formAvailable_ = false;
    writeRecord();
}

} // namespace kv
