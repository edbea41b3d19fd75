#pragma once

#include "platform/core/Behaviour.h"

#include <map>
#include <string>
#include <string_view>

namespace kv {

// An animation controller's named switches (such as "Fire"). A switch never set reads false.
class Animator : public Behaviour {
    KV_COMPONENT(Animator, Behaviour)

public:
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;

private:
    std::map<std::string, bool, std::less<>> bools_;
};

} // namespace kv
