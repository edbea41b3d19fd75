#pragma once

#include <any>

namespace kv {

// Argument of a message or named operation: empty, int, float, bool, std::string,
// GameObject*, Component* or any game value type (DamagePackage, ...).
using Arg = std::any;

} // namespace kv
