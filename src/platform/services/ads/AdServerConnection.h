#pragma once

#include "platform/services/CallbackReceiver.h"
#include "platform/services/HttpResult.h"
#include "platform/services/ServiceWorker.h"
#include "platform/services/ads/AdServerAnswer.h"

#include <functional>
#include <memory>
#include <string>

namespace kv {

class AdTransport;
class MainThreadQueue;

// What both ad network clients share: the transport to the ad server, the client's own
// thread, and the queue that brings every answer back to the main thread. `call` sends one
// request on the thread and hands the answer to `done` on the main thread at the start of
// the next frame, unless the receiver is gone by then.
class AdServerConnection {
public:
    AdServerConnection(std::string name, std::shared_ptr<AdTransport> transport,
                       std::shared_ptr<MainThreadQueue> queue);
    // Cuts the exchange under way short, so the thread is joined at once.
    ~AdServerConnection();

    using Done = std::function<void(const AdServerAnswer&)>;
    void call(const std::string& path, nlohmann::json request, CallbackReceiver receiver,
              Done done);
    // Runs `callback` on the main thread at the start of the next frame, after every answer
    // already on its way (so the order of events is kept).
    void deliver(CallbackReceiver receiver, std::function<void()> callback);

    MainThreadQueue& queue() { return *queue_; }
    static AdServerAnswer read(const std::string& path, const HttpResult& result);

private:
    std::shared_ptr<AdTransport> transport_;
    std::shared_ptr<MainThreadQueue> queue_;
    ServiceWorker worker_; // last: joined first, while the transport is still there
};

} // namespace kv
