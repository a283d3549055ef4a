/*
 * Turns numbers into text and back without the C library's varargs. FormatString walks the format
 * once and takes the next argument at each %d or %s, while ParseLeadingInt reads digits until the
 * first other character.
 */
#include "platform/Format.h"

#include <limits>

namespace quinterra {

std::string FormatDecimal(long long value) {
    return std::to_string(value);
}

std::string FormatString(std::string_view format, std::initializer_list<FormatArg> args) {
    std::string out;
    auto next = args.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // A single % at the very end has no conversion after it and is copied as text.
        if (c != '%' || i + 1 == format.size()) {
            out += c;
            continue;
        }
        const char conversion = format[++i];
        if (conversion == '%') {
            out += '%';
            continue;
        }
        // An unknown conversion such as %x is copied and uses up no argument, so later ones keep
        // their places.
        if (conversion != 'd' && conversion != 's') {
            out += '%';
            out += conversion;
            continue;
        }
        if (next == args.end()) {
            continue;
        }
        // A mismatched argument is still used up: "%d %s" with the texts "a" and "b" gives " b".
        const FormatArg& arg = *next++;
        if (conversion == 'd' && std::holds_alternative<long long>(arg)) {
            out += FormatDecimal(std::get<long long>(arg));
        } else if (conversion == 's' && std::holds_alternative<std::string_view>(arg)) {
            out += std::get<std::string_view>(arg);
        }
    }
    return out;
}

std::int32_t ParseLeadingInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    // One above the maximum, so that the digits of -2147483648 get through; a positive 2147483648
    // is turned away after the loop. Stopping here also keeps long digit strings from overflowing
    // value.
    constexpr long long kLimit =
        static_cast<long long>(std::numeric_limits<std::int32_t>::max()) + 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > kLimit) {
            return 0;
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > std::numeric_limits<std::int32_t>::max() ||
        value < std::numeric_limits<std::int32_t>::min()) {
        return 0;
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace quinterra
