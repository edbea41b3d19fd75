/*
 * Builds the two ad clients over one ad server and installs them for the rest of the program. An
 * empty address leads to a server made from the content folder, a set one leaves the server null,
 * and that null is what later selects HTTP. Each client gets its own connection and transport,
 * while the presenter and the main-thread queue are shared. Reward recovery starts last and works
 * over the MAX client's connection.
 */
#include "platform/services/ads/AdServices.h"

#include "platform/services/ads/AdNetworks.h"
#include "platform/services/ads/AdServer.h"
#include "platform/services/ads/AdServerConnection.h"
#include "platform/services/ads/AdmobClient.h"
#include "platform/services/ads/HttpAdTransport.h"
#include "platform/services/ads/InProcessAdTransport.h"
#include "platform/services/ads/MaxClient.h"
#include "platform/services/ads/RewardRecovery.h"

namespace kv {

std::unique_ptr<AdServices> AdServices::start(const Options& options,
                                              std::shared_ptr<AdPresenter> presenter,
                                              std::shared_ptr<MainThreadQueue> queue,
                                              std::string& error) {
    std::shared_ptr<AdServer> server;
    if (options.serverAddress.empty()) {
        server = AdServer::fromContent(options.contentDir, error);
        if (!server)
            return nullptr;
    }
    return start(std::move(server), options, std::move(presenter), std::move(queue));
}

std::unique_ptr<AdServices> AdServices::start(std::shared_ptr<AdServer> server,
                                              const Options& options,
                                              std::shared_ptr<AdPresenter> presenter,
                                              std::shared_ptr<MainThreadQueue> queue) {
    std::unique_ptr<AdServices> s(new AdServices());
    s->server_ = server;
    // Makes a fresh transport per call. A connection cancels its transport when it is destroyed
    // and a cancelled transport refuses later requests, so a shared one would cut off the other
    // client.
    auto transport = [&]() -> std::shared_ptr<AdTransport> {
        if (server)
            return std::make_shared<InProcessAdTransport>(server, options.timeout);
        return std::make_shared<HttpAdTransport>(options.serverAddress, options.timeout);
    };
    auto maxConnection = std::make_shared<AdServerConnection>("max-sdk", transport(), queue);
    s->max_ = std::make_shared<MaxClient>(maxConnection, presenter);
    s->admob_ = std::make_shared<AdmobClient>(
        std::make_shared<AdServerConnection>("admob-sdk", transport(), queue), presenter,
        options.dataFolder);
    AdNetworks::use(s->max_, s->admob_);
    s->recovery_ = std::make_unique<RewardRecovery>(maxConnection);
    s->recovery_->start();
    return s;
}

AdServices::~AdServices() {
    // Uninstalls only if the installed client is still this object's own; clients installed since
    // by a newer instance stay in place.
    if (AdNetworks::max() == max_.get())
        AdNetworks::use(nullptr, nullptr);
}

} // namespace kv
