// Reading an integer field: blanks are ignored wherever they stand, the first
// other character may be a plus or minus sign, every other one must be a
// digit; a field without a digit reads 0; the value must lie in the signed
// 32-bit range. Anything else is no number.
#include <cstdint>
#include <string_view>

#include "records/numeric_fields.hpp"

namespace records {

// One pass in the order of the rule: the blanks and the one sign that may
// lead, then digits among blanks, where a TAB, a second sign or any other
// byte ends the read. The magnitude is checked at every digit, so it stays
// far inside 64 bits however many digits (leading zeros too) the field has.
bool read_integer(std::string_view extent, std::int32_t& value) {
    const char* p = extent.data();
    const char* const end = p + extent.size();
    while (p < end && *p == ' ') ++p;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
    constexpr std::uint64_t most_negative = 2147483648u;  // the magnitude of -2^31
    std::uint64_t magnitude = 0;
    for (; p < end; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - static_cast<unsigned>('0');
        if (digit < 10) {
            magnitude = magnitude * 10 + digit;
            if (magnitude > most_negative) return false;
        } else if (*p != ' ') {
            return false;
        }
    }
    if (magnitude > (negative ? most_negative : most_negative - 1)) return false;
    value = static_cast<std::int32_t>(negative ? 0 - magnitude : magnitude);
    return true;
}

}  // namespace records
