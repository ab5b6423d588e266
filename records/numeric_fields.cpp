#include "records/numeric_fields.hpp"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace records {
namespace {

void fill_asterisks(char* out, int width) { std::memset(out, '*', static_cast<std::size_t>(width)); }

// Right-aligns `len` characters of `text` in `width` columns.
void right_align(char* out, int width, const char* text, int len) {
    for (int i = 0; i < width - len; ++i) out[i] = ' ';
    for (int i = 0; i < len; ++i) out[width - len + i] = text[i];
}

bool is_blank(char c) { return c == ' '; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// "00" to "99": digits are written two at a time.
constexpr auto digit_pairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Blanks over all `width` columns of a field, before its text is written
// from the right: overlapping moves up to 16 columns, so no call is made.
void blank_field(char* out, int width) {
    static constexpr char blanks[17] = "                ";
    if (width >= 8 && width <= 16) {
        std::memcpy(out, blanks, 8);
        std::memcpy(out + width - 8, blanks, 8);
    } else if (width >= 4 && width < 8) {
        std::memcpy(out, blanks, 4);
        std::memcpy(out + width - 4, blanks, 4);
    } else {
        std::memset(out, ' ', static_cast<std::size_t>(width));
    }
}

// Writes the digits of `units` right-aligned to end at `p`; 0 has one digit.
// Returns where they begin, or nullptr when they do not fit after `out`.
template <typename Unsigned>
[[gnu::always_inline]] inline char* write_digits_back(char* out, char* p, Unsigned units) {
    while (units >= 100) {
        if (p - out < 2) return nullptr;
        p -= 2;
        std::memcpy(p, &digit_pairs[2 * (units % 100)], 2);
        units /= 100;
    }
    if (units >= 10) {
        if (p - out < 2) return nullptr;
        p -= 2;
        std::memcpy(p, &digit_pairs[2 * units], 2);
    } else {
        if (p == out) return nullptr;
        *--p = static_cast<char>('0' + units);
    }
    return p;
}

// The common case, written from the right without a text in between: a
// float times 10^decimals is exact in a double for decimals up to 12 (24
// significant bits times at most 28 of 5^12), and so is its fraction, so
// rounding the product to an integer, ties to even, gives the digits of the
// exact value rounded to `decimals` places. False, with the field to be
// written anew, when the value is out of reach or the text does not fit.
template <int decimals>
[[gnu::always_inline]] inline bool write_fitting_decimal(char* out, float value, int width) {
    static_assert(decimals >= 0 && decimals <= 12);
    static constexpr double scale[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
    if (decimals + 2 > width) return false;
    const double exact = static_cast<double>(value) * scale[decimals];
    const double magnitude = exact < 0 ? -exact : exact;
    if (!(magnitude < 1e15)) return false;
    std::uint64_t units = static_cast<std::uint64_t>(magnitude);
    const double fraction = magnitude - static_cast<double>(units);
    if (fraction > 0.5 || (fraction == 0.5 && (units & 1))) ++units;
    const bool negative = exact < 0 && units != 0;  // no sign on a value that rounds to zero
    blank_field(out, width);
    // The decimals first, two at a time, in 32 bits where they fit; then the
    // integer part, in 32 bits where it fits.
    constexpr std::uint64_t one = [] {
        std::uint64_t power = 1;
        for (int i = 0; i < decimals; ++i) power *= 10;
        return power;
    }();
    using Decimals = std::conditional_t<(decimals <= 9), std::uint32_t, std::uint64_t>;
    const std::uint64_t whole = units / one;
    Decimals rest = static_cast<Decimals>(units - whole * one);
    char* p = out + width;
    for (int left = decimals; left >= 2; left -= 2) {
        p -= 2;
        std::memcpy(p, &digit_pairs[2 * (rest % 100)], 2);
        rest /= 100;
    }
    if (decimals % 2 == 1) *--p = static_cast<char>('0' + rest);
    *--p = '.';
    p = whole <= UINT32_MAX ? write_digits_back(out, p, static_cast<std::uint32_t>(whole))
                            : write_digits_back(out, p, whole);
    if (p == nullptr) return false;
    if (negative) {
        if (p == out) return false;
        *--p = '-';
    }
    return true;
}

// Each number of decimals gets its own unrolled copy.
bool write_fitting_decimal(char* out, float value, int width, int decimals) {
    switch (decimals) {
        case 0: return write_fitting_decimal<0>(out, value, width);
        case 1: return write_fitting_decimal<1>(out, value, width);
        case 2: return write_fitting_decimal<2>(out, value, width);
        case 3: return write_fitting_decimal<3>(out, value, width);
        case 4: return write_fitting_decimal<4>(out, value, width);
        case 5: return write_fitting_decimal<5>(out, value, width);
        case 6: return write_fitting_decimal<6>(out, value, width);
        case 7: return write_fitting_decimal<7>(out, value, width);
        case 8: return write_fitting_decimal<8>(out, value, width);
        case 9: return write_fitting_decimal<9>(out, value, width);
        case 10: return write_fitting_decimal<10>(out, value, width);
        case 11: return write_fitting_decimal<11>(out, value, width);
        case 12: return write_fitting_decimal<12>(out, value, width);
        default: return false;
    }
}

}  // namespace

void write_integer(char* out, std::int32_t value, int width) {
    // The magnitude of -2147483648 is 2147483648, which an unsigned holds.
    const std::uint32_t magnitude =
        value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    blank_field(out, width);
    char* p = write_digits_back(out, out + width, magnitude);
    if (p != nullptr && value < 0) p = p == out ? nullptr : p - 1;
    if (p == nullptr) {
        fill_asterisks(out, width);
        return;
    }
    if (value < 0) *p = '-';
}

namespace {

// Every value that the common case leaves: not-a-number, the infinities,
// values too wide for the field or for the common case.
[[gnu::noinline]] void write_any_decimal(char* out, float value, int width, int decimals) {
    if (std::isnan(value)) {
        if (width >= 3)
            right_align(out, width, "NaN", 3);
        else
            fill_asterisks(out, width);
        return;
    }
    if (std::isinf(value)) {
        const bool negative = value < 0;
        const char* word = negative ? "-Infinity" : "Infinity";
        int len = negative ? 9 : 8;
        if (len > width) len = negative ? 4 : 3;  // "-Inf" / "Inf"
        if (len > width)
            fill_asterisks(out, width);
        else
            right_align(out, width, word, len);
        return;
    }
    // A float widens to double exactly, and to_chars with a precision rounds
    // the exact binary value to that many decimals, ties to even.
    char text[80];
    auto result = std::to_chars(text, text + sizeof text - 1, static_cast<double>(value),
                                std::chars_format::fixed, decimals);
    int len = static_cast<int>(result.ptr - text);
    if (decimals == 0) text[len++] = '.';  // the point stands also without decimals
    const char* start = text;
    if (text[0] == '-') {
        // A value that rounds to zero carries no sign.
        bool all_zero = true;
        for (int i = 1; i < len; ++i)
            if (text[i] != '0' && text[i] != '.') { all_zero = false; break; }
        if (all_zero) { ++start; --len; }
    }
    if (len <= width) {
        right_align(out, width, start, len);
        return;
    }
    // Too long only by the 0 before the point: leave that 0 out.
    if (len == width + 1) {
        const bool negative = start[0] == '-';
        const char* digits = start + (negative ? 1 : 0);
        if (digits[0] == '0' && digits[1] == '.') {
            char shorter[80];
            int n = 0;
            if (negative) shorter[n++] = '-';
            std::memcpy(shorter + n, digits + 1, static_cast<std::size_t>(len - (negative ? 2 : 1)));
            n += len - (negative ? 2 : 1);
            right_align(out, width, shorter, n);
            return;
        }
    }
    fill_asterisks(out, width);
}

// Any integer field, by the full rules.
bool read_any_integer(std::string_view extent, std::int32_t& value) {
    bool negative = false;
    bool seen_sign_or_digit = false;
    std::int64_t magnitude = 0;
    for (char c : extent) {
        if (is_blank(c)) continue;
        if (is_digit(c)) {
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

void write_decimal(char* out, float value, int width, int decimals) {
    if (std::isfinite(value) && write_fitting_decimal(out, value, width, decimals)) return;
    write_any_decimal(out, value, width, decimals);
}

// The common field first: blanks, an optional sign, digits, blanks.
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
    const bool few_digits = p - digits_begin <= 18;  // well inside 64 bits
    while (p < end && *p == ' ') ++p;
    if (p != end || !few_digits) return read_any_integer(extent, value);
    if (magnitude > (negative ? 2147483648ULL : 2147483647ULL)) return false;
    value = static_cast<std::int32_t>(negative ? 0 - magnitude : magnitude);
    return true;
}

namespace {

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

bool is_alnum(char c) { return is_digit(c) || (upper(c) >= 'A' && upper(c) <= 'Z'); }

// "INF", "INFINITY", "NAN" or "NAN(...)" at the cursor, then only blanks.
bool read_word(BlankSkipper& in, bool negative, float& value) {
    std::size_t end = in.pos;
    while (end < in.text.size() && (upper(in.text[end]) >= 'A' && upper(in.text[end]) <= 'Z')) ++end;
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
            while (close < in.text.size() && is_alnum(in.text[close])) ++close;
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

// The common field: blanks, an optional sign, digits with at most one point,
// blanks. When the digits, read as an integer, stay below 2^53 with at most
// 22 decimals, both that integer and the power of ten are exact doubles, so
// one division gives the double nearest to the exact value. Rounding that
// double to a float is then the correct rounding too, unless it lies exactly
// halfway between two floats: a float halfway point is itself a double, so
// the exact value cannot lie beyond one without the double landing on it.
// False when the field is not of that form or lands on such a point.
bool read_plain_decimal(std::string_view extent, int decimals, float& value) {
    static constexpr double scale[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr int max_places = 22;
    constexpr std::uint64_t exact_limit = 1ULL << 53;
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
    const double nearest = static_cast<double>(units) / scale[places];
    // The 29 bits of a double below a normal float's last bit: a halfway point.
    // The quotient here lies between 1e-22 and 2^53, always in the normal range.
    constexpr std::uint64_t below_float = (1ULL << 29) - 1;
    constexpr std::uint64_t halfway = 1ULL << 28;
    if ((std::bit_cast<std::uint64_t>(nearest) & below_float) == halfway) return false;
    const float magnitude = static_cast<float>(nearest);
    value = negative ? -magnitude : magnitude;
    return true;
}

// Every other field, by the full grammar; kept apart so that the common
// field does not pay for its buffers.
[[gnu::noinline]] bool read_any_decimal(std::string_view extent, int decimals, float& value) {
    // Leading blanks and TABs are passed over; after them a TAB is no number.
    std::size_t first = 0;
    while (first < extent.size() && (extent[first] == ' ' || extent[first] == '\t')) ++first;
    BlankSkipper in{extent.substr(first)};
    for (char c : in.text)
        if (c == '\t') return false;

    bool negative = false;
    char c = in.peek();
    if (c == '+' || c == '-') {
        negative = c == '-';
        ++in.pos;
        c = in.peek();
    }
    if (upper(c) == 'I' || upper(c) == 'N') return read_word(in, negative, value);

    // Mantissa: significant digits go to a normalised text "<digits>e<exp>".
    // Enough digits to decide the rounding of any single-precision value;
    // beyond them a nonzero digit is kept as one sticky digit.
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
                // Far beyond single precision: keep a sticky digit for rounding.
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

    // Exponent: a letter E, D or Q with an optional sign, or a sign alone.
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

    if (!any_digit || ndigits == 0) {
        // No digit at all gives +0; zero digits keep the sign.
        value = (any_digit && negative) ? -0.0f : 0.0f;
        return true;
    }

    // Decimal order of magnitude: the value lies in [10^(order-1), 10^order).
    const long long order = ndigits + exponent;
    if (order > 40) return false;  // beyond single precision
    if (order < -60) {
        value = negative ? -0.0f : 0.0f;
        return true;
    }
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

}  // namespace

bool read_decimal(std::string_view extent, int decimals, float& value) {
    return read_plain_decimal(extent, decimals, value) || read_any_decimal(extent, decimals, value);
}

}  // namespace records
