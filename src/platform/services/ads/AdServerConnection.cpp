/*
 * Carries requests from the caller's thread to the ad server and brings the answers back. A call
 * packs its request into a job for the connection's own worker, which posts it through the
 * transport, sorts the raw result into an answer kind and hands that to the main-thread queue with
 * its receiver. Plain callbacks take the same path without an exchange, so one job order covers
 * both. The queue's work count goes up before a job is handed over and down once its result is
 * queued.
 */
#include "platform/services/ads/AdServerConnection.h"

#include "platform/core/Log.h"
#include "platform/scene/ContentFiles.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/ads/AdTransport.h"

namespace kv {

AdServerConnection::AdServerConnection(std::string name, std::shared_ptr<AdTransport> transport,
                                       std::shared_ptr<MainThreadQueue> queue)
    : transport_(std::move(transport)), queue_(std::move(queue)), worker_(std::move(name)) {}

AdServerConnection::~AdServerConnection() {
    // Jobs on the worker hold a raw `this`; it stays valid because the members, the worker among
    // them, are destroyed only after this body has run.
    transport_->cancel();
}

void AdServerConnection::call(const std::string& path, nlohmann::json request,
                              CallbackReceiver receiver, Done done) {
    queue_->workBegun();
    // `dump` runs here on the caller's thread, so the job owns plain strings and shares no JSON
    // value with the caller.
    worker_.run([this, path, body = request.dump(), receiver, done = std::move(done)] {
        AdServerAnswer answer = read(path, transport_->post(path, body));
        queue_->post(receiver, [done, answer = std::move(answer)] {
            // Bad input from outside is named where someone will read it.
            if (answer.kind == AdServerAnswer::Kind::Malformed)
                Log::warning("[AdServer] " + answer.detail);
            done(answer);
        });
        // Comes after the post: the other way round, the count could reach zero while the answer
        // is neither being fetched nor queued.
        queue_->workEnded();
    });
}

void AdServerConnection::deliver(CallbackReceiver receiver, std::function<void()> callback) {
    // Through the thread, so it queues behind answers still being fetched; counted as work
    // under way until posted, so a wait for quiet services cannot end in between.
    queue_->workBegun();
    worker_.run([this, receiver, callback = std::move(callback)] {
        queue_->post(receiver, callback);
        queue_->workEnded();
    });
}

// Decides by transport outcome first, then status, then body. A 503 with an HTML page is
// ServerError, a 404 is Rejected, and a 200 holding `[]` is Malformed, as is a 302 whatever its
// body.
AdServerAnswer AdServerConnection::read(const std::string& path, const HttpResult& result) {
    AdServerAnswer a;
    a.status = result.status;
    switch (result.outcome) {
    case HttpResult::Outcome::Refused:
        a.kind = AdServerAnswer::Kind::Refused;
        a.detail = "the ad server refused the connection (" + result.detail + ")";
        return a;
    case HttpResult::Outcome::TimedOut:
        a.kind = AdServerAnswer::Kind::TimedOut;
        a.detail = "the ad server did not answer " + path + " in time (" + result.detail + ")";
        return a;
    case HttpResult::Outcome::Failed:
        a.kind = AdServerAnswer::Kind::Failed;
        a.detail = "the ad server could not be reached (" + result.detail + ")";
        return a;
    case HttpResult::Outcome::TooLarge:
        a.kind = AdServerAnswer::Kind::Malformed;
        a.detail = "the ad server's answer to " + path + " was refused: " + result.detail;
        return a;
    case HttpResult::Outcome::Answered:
        break;
    }
    // Tested before the body is parsed, because a 204 has no content and would otherwise end up as
    // Malformed.
    if (result.status == 204) {
        a.kind = AdServerAnswer::Kind::NoFill;
        a.detail = "no fill";
        return a;
    }
    // Through the content reader's depth bound: an answer is copied on its way to the game.
    std::string ignored;
    // Text that does not parse becomes a null value, which is no object, so the checks below need
    // no separate case for it.
    nlohmann::json body = ContentFiles::parse(result.body, ignored).value_or(nlohmann::json());
    const bool object = body.is_object();
    std::string serverMessage;
    if (object && body.contains("error") && body["error"].is_string())
        serverMessage = body["error"].get<std::string>().substr(0, 200); // for one log line
    if (result.status >= 400) {
        a.kind = result.status >= 500 ? AdServerAnswer::Kind::ServerError
                                      : AdServerAnswer::Kind::Rejected;
        a.detail = "the ad server answered " + path + " with status " +
                   std::to_string(result.status) +
                   (serverMessage.empty() ? "" : ": " + serverMessage);
        // An error body that is not an object is left out, so `body` stays null for it.
        if (object)
            a.body = std::move(body);
        return a;
    }
    if (result.status < 200 || result.status >= 300 || !object) {
        a.kind = AdServerAnswer::Kind::Malformed;
        a.detail = "the ad server's answer to " + path + " (status " +
                   std::to_string(result.status) + ") is not a JSON object";
        return a;
    }
    a.kind = AdServerAnswer::Kind::Ok;
    a.body = std::move(body);
    return a;
}

} // namespace kv
