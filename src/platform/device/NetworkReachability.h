/*
 * Names the kinds of connection: none, carrier data or local network.
 */
#pragma once

namespace kv {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

} // namespace kv
