/*
 * Writes a DateTime as fixed-format text and reads it back. Reading moves one position through the
 * text field by field, stopping at the first mismatch; readMoment judges the shape and
 * DateTime::isValid the values. Failure comes back as a message in the result, not as an
 * exception.
 */
#include "platform/device/DateTimeText.h"

#include <cctype>
#include <cstdio>

namespace kv {

namespace {
// Reads 1 to `maxDigits` digits at `at`.
bool number(std::string_view s, std::size_t& at, int maxDigits, int& out) {
    int digits = 0;
    out = 0;
    while (at < s.size() && digits < maxDigits && std::isdigit(static_cast<unsigned char>(s[at]))) {
        // Callers ask for four digits at most, so this cannot overflow.
        out = out * 10 + (s[at] - '0');
        ++at;
        ++digits;
    }
    return digits > 0;
}

bool expect(std::string_view s, std::size_t& at, char c) {
    if (at < s.size() && s[at] == c) {
        ++at;
        return true;
    }
    return false;
}

bool readMoment(std::string_view s, DateTime::Parts& p) {
    std::size_t at = 0;
    int yearDigitsStart = 0;
    if (!number(s, at, 2, p.month) || !expect(s, at, '/') || !number(s, at, 2, p.day) ||
        !expect(s, at, '/'))
        return false;
    yearDigitsStart = static_cast<int>(at);
    // The position difference counts the digits read, so a two-digit year is refused instead of
    // being taken as a year in the first century.
    if (!number(s, at, 4, p.year) || static_cast<int>(at) - yearDigitsStart != 4 ||
        !expect(s, at, ' ') || !number(s, at, 2, p.hour) || !expect(s, at, ':'))
        return false;
    const std::size_t minuteAt = at;
    if (!number(s, at, 2, p.minute) || at - minuteAt != 2 || !expect(s, at, ':'))
        return false;
    const std::size_t secondAt = at;
    if (!number(s, at, 2, p.second) || at - secondAt != 2)
        return false;
    // Text that ends here is on the 24-hour clock; its hour is still unchecked, and 25 is left for
    // isValid to refuse.
    if (at == s.size())
        return true;
    // 12-hour clock: 12 AM is midnight, 12 PM noon.
    if (!expect(s, at, ' ') || s.size() - at != 2 || p.hour < 1 || p.hour > 12)
        return false;
    // Exactly two characters remain, so the read of s[at + 1] stays in range.
    const char half = static_cast<char>(std::toupper(static_cast<unsigned char>(s[at])));
    if ((half != 'A' && half != 'P') || std::toupper(static_cast<unsigned char>(s[at + 1])) != 'M')
        return false;
    // The remainder turns 12 into 0 before the half day is added: 12 AM gives 0, 12 PM gives 12
    // and 3 PM gives 15.
    p.hour = p.hour % 12 + (half == 'P' ? 12 : 0);
    return true;
}
} // namespace

std::string DateTimeText::format(DateTime moment) {
    const DateTime::Parts p = moment.parts();
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", p.month, p.day, p.year,
                  p.hour, p.minute, p.second);
    return text;
}

DateTimeText::Read DateTimeText::parse(std::string_view text, std::string_view source) {
    DateTime::Parts p;
    // The order matters: 02/30/2024 12:00:00 has the right shape, and isValid stops it before
    // fromParts, which needs a real date.
    if (readMoment(text, p) && DateTime::isValid(p))
        return {DateTime::fromParts(p), {}};
    std::string where = source.empty() ? "" : " in " + std::string(source);
    return {std::nullopt, "The date-and-time text \"" + std::string(text) + "\"" + where +
                              " cannot be read (expected MM/dd/yyyy HH:mm:ss)"};
}

} // namespace kv
