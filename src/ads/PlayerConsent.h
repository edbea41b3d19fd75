#pragma once

namespace kv {

// What the player agreed to, for the mediation network's consent flag: the first-start
// confirmation ("ConsentAd" = 1) and, when the consent form was answered (this run or an
// earlier one), that answer.
class PlayerConsent {
public:
    static bool granted();
    // Tells the mediation network, when one is installed.
    static void tellMediationNetwork();
};

} // namespace kv
