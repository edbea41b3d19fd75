/*
 * Forwards each post to HttpCall as JSON, along with the object that cancel() triggers.
 */
#include "platform/services/ads/HttpAdTransport.h"

#include "platform/services/HttpCall.h"

namespace kv {

HttpResult HttpAdTransport::post(const std::string& path, const std::string& body) {
    return HttpCall::postJson(address_, path, body, timeout_, &cancel_);
}

} // namespace kv
