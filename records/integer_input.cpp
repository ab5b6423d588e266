// Reading an integer field: blanks are ignored wherever they stand, the first
// other character may be a plus or minus sign, every other one must be a
// digit; a field without a digit reads 0; the value must lie in the signed
// 32-bit range. Anything else is no number.
//
// The full rule comes first, then the quick conversion of the common field,
// which must give the same value wherever it answers.
#include <cstdint>
#include <limits>
#include <string_view>

#include "records/numeric_fields.hpp"

namespace records {
namespace {

// The full rule, character by character: a blank is passed over, a digit
// added to the magnitude (which stops just past 2^31), a sign taken only
// before any sign or digit, anything else refused.
bool read_any_integer(std::string_view extent, std::int32_t& value) {
    bool negative = false;
    bool seen_sign_or_digit = false;
    std::int64_t magnitude = 0;
    for (char c : extent) {
        if (c == ' ') continue;
        if (c >= '0' && c <= '9') {
            seen_sign_or_digit = true;
            magnitude = magnitude * 10 + (c - '0');
            if (magnitude > 2147483648LL) return false;
            continue;
        }
        if ((c == '+' || c == '-') && !seen_sign_or_digit) {
            seen_sign_or_digit = true;
            negative = c == '-';
            continue;
        }
        return false;  // a TAB, a second sign, a point, a letter, any other byte
    }
    const std::int64_t signed_value = negative ? -magnitude : magnitude;
    if (signed_value > std::numeric_limits<std::int32_t>::max()) return false;
    value = static_cast<std::int32_t>(signed_value);
    return true;
}

}  // namespace

// The common field: blanks, an optional sign, at most 18 digits, blanks.
// 18 digits stay below 10^18 < 2^63, so the magnitude is exact in 64 bits
// and only the 32-bit range remains to be checked. Any other field goes to
// the full rule.
bool read_integer(std::string_view extent, std::int32_t& value) {
    const char* p = extent.data();
    const char* const end = p + extent.size();
    while (p < end && *p == ' ') ++p;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
    const char* const digits_begin = p;
    std::uint64_t magnitude = 0;
    for (; p < end; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - static_cast<unsigned>('0');
        if (digit >= 10) break;
        magnitude = magnitude * 10 + digit;
    }
    const bool few_digits = p - digits_begin <= 18;
    while (p < end && *p == ' ') ++p;
    if (p != end || !few_digits) return read_any_integer(extent, value);
    if (magnitude > (negative ? 2147483648ULL : 2147483647ULL)) return false;
    value = static_cast<std::int32_t>(negative ? 0 - magnitude : magnitude);
    return true;
}

}  // namespace records
