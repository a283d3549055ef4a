#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace quinterra {

using FormatArg = std::variant<long long, std::string_view>;

// Decimal digits of value, with a minus sign when negative.
std::string FormatDecimal(long long value);

// Substitutes %d (an integer argument) and %s (a text argument) in order; %% is a percent sign.
// A missing or mismatched argument is written as nothing, never read out of bounds.
std::string FormatString(std::string_view format, std::initializer_list<FormatArg> args);

// Reads an optional sign and the leading decimal digits after leading spaces, as the runtime's
// string-to-long conversion does: no digits give 0. A value outside the signed 32-bit range also
// gives 0, so callers that accept only positive numbers treat it like no number at all.
std::int32_t ParseLeadingInt(std::string_view text);

}  // namespace quinterra
