#pragma once

#include <algorithm>
#include <cmath>

namespace kv {

// Retry with back-off for the loads of one MAX format: counts consecutive failures into the
// manager's counter of that format and gives the wait before the next load, 2^min(6, count)
// seconds (2, 4, 8, 16, 32, then every 64 s). A load that succeeds starts the count afresh.
class AdRetry {
public:
    explicit AdRetry(int& attempts) : attempts_(attempts) {}

    void succeeded() { attempts_ = 0; }
    // Counts the failure; the seconds to wait before the next load (unit: s).
    float failed() {
        ++attempts_;
        return std::pow(2.0f, static_cast<float>(std::min(6, attempts_)));
    }

private:
    int& attempts_;
};

} // namespace kv
