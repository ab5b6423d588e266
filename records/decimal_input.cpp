// Reading a decimal field: blanks are ignored, an optional sign, digits with
// at most one point, an optional exponent; digits without a point end in
// `decimals` decimals; the words INF, INFINITY and NAN; the exact value
// rounded once to the nearest single-precision value, ties to even. Any
// other text, or a value beyond the single-precision range, is no number.
//
// The full rule comes first, then the quick conversion of the common field,
// which must give the same value wherever it answers.
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <system_error>

#include "records/numeric_fields.hpp"

namespace records {
namespace {

bool is_blank(char c) { return c == ' '; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
bool is_letter(char c) { return upper(c) >= 'A' && upper(c) <= 'Z'; }

// Cursor over a decimal field's extent that passes over blanks.
struct BlankSkipper {
    std::string_view text;
    std::size_t pos = 0;
    void skip_blanks() {
        while (pos < text.size() && is_blank(text[pos])) ++pos;
    }
    bool at_end() {
        skip_blanks();
        return pos >= text.size();
    }
    char peek() { return at_end() ? '\0' : text[pos]; }
};

// "INF", "INFINITY", "NAN" or "NAN(...)" at the cursor, then only blanks.
bool read_word(BlankSkipper& in, bool negative, float& value) {
    std::size_t end = in.pos;
    while (end < in.text.size() && is_letter(in.text[end])) ++end;
    std::string_view word = in.text.substr(in.pos, end - in.pos);
    auto equals = [&](std::string_view expected) {
        if (word.size() != expected.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i)
            if (upper(word[i]) != expected[i]) return false;
        return true;
    };
    float result;
    if (equals("INF") || equals("INFINITY")) {
        result = negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    } else if (equals("NAN")) {
        result = std::numeric_limits<float>::quiet_NaN();
        if (end < in.text.size() && in.text[end] == '(') {
            std::size_t close = end + 1;
            while (close < in.text.size() && (is_digit(in.text[close]) || is_letter(in.text[close]))) ++close;
            if (close >= in.text.size() || in.text[close] != ')') return false;
            end = close + 1;
        }
    } else {
        return false;
    }
    in.pos = end;
    if (!in.at_end()) return false;
    value = result;
    return true;
}

// The full rule, for every field; kept apart so that the common field does
// not pay for its buffers.
//   Step 1: leading blanks and TABs; after them a TAB is no number.
//   Step 2: the sign, and the words.
//   Step 3: the mantissa's significant digits, the point counted into a
//           power of ten. 200 digits are kept, more than the 113
//           significant digits of the longest point halfway between two
//           single-precision values; any nonzero digit beyond them is kept
//           as one sticky digit, which is all that rounding needs of them.
//   Step 4: the exponent, after a letter E, D or Q or a sign alone.
//   Step 5: zero without a nonzero digit; a decimal order of magnitude far
//           beyond the single-precision range fails, far below it is zero.
//   Step 6: the digits as a text "<digits>e<exponent>", which
//           std::from_chars rounds correctly to the nearest float, ties to
//           even; out of range above the overflow bound or below half the
//           least subnormal value.
[[gnu::noinline]] bool read_any_decimal(std::string_view extent, int decimals, float& value) {
    // Step 1.
    std::size_t first = 0;
    while (first < extent.size() && (extent[first] == ' ' || extent[first] == '\t')) ++first;
    BlankSkipper in{extent.substr(first)};
    for (char c : in.text)
        if (c == '\t') return false;

    // Step 2.
    bool negative = false;
    char c = in.peek();
    if (c == '+' || c == '-') {
        negative = c == '-';
        ++in.pos;
        c = in.peek();
    }
    if (upper(c) == 'I' || upper(c) == 'N') return read_word(in, negative, value);

    // Step 3.
    constexpr int kept_digits = 200;
    char digits[kept_digits + 1];
    int ndigits = 0;
    bool any_digit = false;
    bool nonzero_seen = false;
    bool point_seen = false;
    long long exponent = 0;   // power of ten applied to the collected digits
    long long dropped = 0;    // digits not kept beyond the buffer (before the point)
    bool inexact_tail = false;
    for (;;) {
        c = in.peek();
        if (is_digit(c)) {
            any_digit = true;
            ++in.pos;
            if (c != '0') nonzero_seen = true;
            if (!nonzero_seen) {
                if (point_seen) --exponent;  // leading zero after the point
                continue;
            }
            if (ndigits < kept_digits) {
                digits[ndigits++] = c;
                if (point_seen) --exponent;
            } else {
                if (c != '0') inexact_tail = true;
                if (!point_seen) ++dropped;
            }
        } else if (c == '.' && !point_seen) {
            point_seen = true;
            ++in.pos;
        } else {
            break;
        }
    }
    exponent += dropped;
    if (inexact_tail) {
        digits[ndigits++] = '1';
        --exponent;
    }
    if (!point_seen) exponent -= decimals;

    // Step 4.
    c = in.peek();
    bool has_exponent = false;
    if (upper(c) == 'E' || upper(c) == 'D' || upper(c) == 'Q') {
        has_exponent = true;
        ++in.pos;
        c = in.peek();
    }
    if (c == '+' || c == '-' || has_exponent) {
        bool exp_negative = false;
        if (c == '+' || c == '-') {
            exp_negative = c == '-';
            ++in.pos;
        }
        long long exp_value = 0;
        while (is_digit(in.peek())) {
            if (exp_value < 100000000) exp_value = exp_value * 10 + (in.peek() - '0');
            ++in.pos;
        }
        exponent += exp_negative ? -exp_value : exp_value;
    }
    if (!in.at_end()) return false;

    // Step 5. No digit at all gives +0; zero digits keep the sign.
    if (!any_digit || ndigits == 0) {
        value = (any_digit && negative) ? -0.0f : 0.0f;
        return true;
    }
    // The value lies in [10^(order-1), 10^order).
    const long long order = ndigits + exponent;
    if (order > 40) return false;
    if (order < -60) {
        value = negative ? -0.0f : 0.0f;
        return true;
    }

    // Step 6.
    char normalised[kept_digits + 32];
    int n = 0;
    if (negative) normalised[n++] = '-';
    std::memcpy(normalised + n, digits, static_cast<std::size_t>(ndigits));
    n += ndigits;
    normalised[n++] = 'e';
    auto exp_end = std::to_chars(normalised + n, normalised + sizeof normalised, exponent);
    n = static_cast<int>(exp_end.ptr - normalised);

    float result = 0;
    auto parsed = std::from_chars(normalised, normalised + n, result, std::chars_format::scientific);
    if (parsed.ec == std::errc::result_out_of_range) {
        if (order > 0) return false;  // overflow
        value = negative ? -0.0f : 0.0f;  // underflow below half the least subnormal
        return true;
    }
    if (parsed.ec != std::errc{}) return false;
    value = result;
    return true;
}

// The common field: blanks, an optional sign, at most 19 digits with at
// most one point, blanks. Clinger's fast path in double precision, with a
// check for landing on a halfway point between two floats:
//   Step 1: the digits as an integer, exact in 64 bits for 19 digits. When
//           it is 2^53 or more, or there are more than 22 places, trailing
//           zeros are dropped while they last.
//   Step 2: below 2^53 the integer is an exact double, and so is 10^places
//           up to 10^22 (5^22 < 2^53), so one division gives the double
//           nearest to the exact value.
//   Step 3: that double rounded to a float is the float nearest to the
//           exact value too, unless the double is itself a halfway point
//           between two floats. Such a point has 25 significant bits, so
//           it is a double; rounding to a double never passes a double,
//           so a quotient that is not such a point lies on the same side
//           of each of them as the exact value.
// False when the field is not of that form or the double is a halfway
// point: the full rule decides those.
bool read_plain_decimal(std::string_view extent, int decimals, float& value) {
    static constexpr double scale[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr int max_places = 22;
    constexpr std::uint64_t exact_limit = 1ULL << 53;
    // Step 1.
    const char* p = extent.data();
    const char* const end = p + extent.size();
    while (p < end && *p == ' ') ++p;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
    const char* const digits_begin = p;
    const char* point = nullptr;
    std::uint64_t units = 0;  // meaningless beyond 19 digits, which are refused
    for (; p < end; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - static_cast<unsigned>('0');
        if (digit < 10) {
            units = units * 10 + digit;
            continue;
        }
        if (*p != '.' || point != nullptr) break;
        point = p;
    }
    const char* const digits_end = p;
    while (p < end && *p == ' ') ++p;
    const int digit_count = static_cast<int>(digits_end - digits_begin) - (point != nullptr ? 1 : 0);
    if (p != end || digit_count == 0 || digit_count > 19) return false;
    int places = point != nullptr ? static_cast<int>(digits_end - point - 1) : decimals;
    if (places < 0) return false;
    while ((units >= exact_limit || places > max_places) && places > 0 && units % 10 == 0) {
        units /= 10;
        --places;
    }
    if (units >= exact_limit || places > max_places) return false;
    // Step 2.
    const double nearest = static_cast<double>(units) / scale[places];
    // Step 3. The quotient lies between 1e-22 and 2^53, where floats are
    // normal: a halfway point has the 29 bits of a double below a float's
    // last bit set to 1 followed by zeros.
    constexpr std::uint64_t below_float = (1ULL << 29) - 1;
    constexpr std::uint64_t halfway = 1ULL << 28;
    if ((std::bit_cast<std::uint64_t>(nearest) & below_float) == halfway) return false;
    const float magnitude = static_cast<float>(nearest);
    value = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace

bool read_decimal(std::string_view extent, int decimals, float& value) {
    return read_plain_decimal(extent, decimals, value) || read_any_decimal(extent, decimals, value);
}

}  // namespace records
