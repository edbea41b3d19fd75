#pragma once

#include <type_traits>

namespace kv {

// A message declared once, with the one argument type it carries (`void`: none), for its
// senders (`sendMessage(Messages::ApplyDamage, package)`) and its receivers
// (`t.receive(Messages::ApplyDamage, &DamageManager::ApplyDamage)`), so a misspelt name or a
// wrong argument does not compile. It travels by its name like every message.
template <class A = void> struct Message {
    using Argument = A;
    const char* name;
};

} // namespace kv
