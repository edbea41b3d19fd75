#pragma once

#include <string>

namespace kv {

class GameHost;

// The end-of-run state of a game as one fingerprint: every stored value, the active scene,
// the clocks, the random generator, the run values, and every scene object's name, tag,
// flag, placement and text. Two runs that end in it ended alike.
class StateHash {
public:
    // 16 hexadecimal digits.
    static std::string of(GameHost& host);
    // The store's values, one "key kind value" line each in key order: what a replay
    // prints so a difference in the end state reads as a diff.
    static std::string storeListing(GameHost& host);
};

} // namespace kv
