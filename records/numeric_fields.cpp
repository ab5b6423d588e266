#include "records/numeric_fields.hpp"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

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

// The common case, written from the right without a text in between: a
// float times 10^decimals is exact in a double for decimals up to 12 (24
// significant bits times at most 28 of 5^12), and so is its fraction, so
// rounding the product to an integer, ties to even, gives the digits of the
// exact value rounded to `decimals` places. False, with the field to be
// written anew, when the value is out of reach or the text does not fit.
bool write_fitting_decimal(char* out, float value, int width, int decimals) {
    static constexpr double scale[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
    if (decimals < 0 || decimals > 12 || decimals + 2 > width) return false;
    const double exact = static_cast<double>(value) * scale[decimals];
    const double magnitude = exact < 0 ? -exact : exact;
    if (!(magnitude < 1e15)) return false;
    std::uint64_t units = static_cast<std::uint64_t>(magnitude);
    const double fraction = magnitude - static_cast<double>(units);
    if (fraction > 0.5 || (fraction == 0.5 && (units & 1))) ++units;
    const bool negative = exact < 0 && units != 0;  // no sign on a value that rounds to zero
    char* p = out + width;
    for (int i = 0; i < decimals; ++i) {
        *--p = static_cast<char>('0' + units % 10);
        units /= 10;
    }
    *--p = '.';
    do {
        if (p == out) return false;
        *--p = static_cast<char>('0' + units % 10);
        units /= 10;
    } while (units > 0);
    if (negative) {
        if (p == out) return false;
        *--p = '-';
    }
    while (p > out) *--p = ' ';
    return true;
}

}  // namespace

void write_integer(char* out, std::int32_t value, int width) {
    char text[16];
    auto result = std::to_chars(text, text + sizeof text, value);
    int len = static_cast<int>(result.ptr - text);
    if (len > width)
        fill_asterisks(out, width);
    else
        right_align(out, width, text, len);
}

void write_decimal(char* out, float value, int width, int decimals) {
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
    if (write_fitting_decimal(out, value, width, decimals)) return;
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

bool read_integer(std::string_view extent, std::int32_t& value) {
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
// blanks. When the digits, less the trailing zeros of their decimals, make
// an integer below 2^24 with at most 10 decimals, both it and the power of
// ten are exact floats, and one division rounds the quotient correctly.
// False when the field is not of that form.
bool read_plain_decimal(std::string_view extent, int decimals, float& value) {
    static constexpr float scale[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    const char* p = extent.data();
    const char* end = p + extent.size();
    while (p < end && *p == ' ') ++p;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
    std::uint64_t units = 0;
    int fraction = -1;  // digits after the point; -1 without a point
    bool any_digit = false;
    for (; p < end; ++p) {
        if (is_digit(*p)) {
            units = units * 10 + static_cast<std::uint64_t>(*p - '0');
            if (units >= 1'000'000'000'000'000ULL) return false;
            any_digit = true;
            if (fraction >= 0) ++fraction;
        } else if (*p == '.' && fraction < 0) {
            fraction = 0;
        } else {
            break;
        }
    }
    while (p < end && *p == ' ') ++p;
    int places = fraction < 0 ? decimals : fraction;
    if (p != end || !any_digit) return false;
    while (places > 0 && units % 10 == 0 && units != 0) {
        units /= 10;
        --places;
    }
    if (units >= (1u << 24) || places < 0 || places > 10) return false;
    const float magnitude = static_cast<float>(units) / scale[places];
    value = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace

bool read_decimal(std::string_view extent, int decimals, float& value) {
    if (read_plain_decimal(extent, decimals, value)) return true;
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

}  // namespace records
