#pragma once

#include "platform/device/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace kv {

// The date-and-time text of saved timers. One culture for every device, so a text written
// under one language reads back under any other: the invariant culture's general format,
// "MM/dd/yyyy HH:mm:ss" (zero-padded, 24-hour clock, whole seconds; fractions are dropped).
// Reading also accepts the US general form "M/d/yyyy h:mm:ss AM" (one- or two-digit fields,
// AM/PM in any case), which phones commonly wrote. Anything else, or a date that does not
// exist, cannot be read: the result has no value and a message naming the source.
class DateTimeText {
public:
    struct Read {
        std::optional<DateTime> value;
        std::string error;
        explicit operator bool() const { return value.has_value(); }
    };

    static std::string format(DateTime moment);
    // `source` names where the text came from (a key) in the error message.
    static Read parse(std::string_view text, std::string_view source = {});
};

} // namespace kv
