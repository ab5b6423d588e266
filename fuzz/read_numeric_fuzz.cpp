// Integer and decimal field reads on arbitrary bytes. The first byte picks
// the decimals of the decimal read; the rest is the field extent. Each read
// must give a value or refuse (input conversion failure) and leave the value
// unchanged when it refuses; both are checked against plain reference
// readers built on strtof, which rounds correctly.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/check.hpp"
#include "records/numeric_fields.hpp"

namespace {

// Blanks are skipped wherever they stand, so "1 2" reads as 12. A field of blanks or a lone sign
// leaves the magnitude at 0 and gives 0, while a sign after a digit or a second sign refuses.
std::optional<std::int32_t> reference_integer(std::string_view extent) {
    bool negative = false, sign_or_digit = false;
    __int128 magnitude = 0;
    for (char c : extent) {
        if (c == ' ') continue;
        if (c >= '0' && c <= '9') {
            sign_or_digit = true;
            // Growth stops once the magnitude passes 2^40, so a field of any length cannot
            // overflow it. The capped value is already far outside the 32-bit range and is still
            // refused below.
            if (magnitude <= (__int128{1} << 40)) magnitude = magnitude * 10 + (c - '0');
        } else if ((c == '+' || c == '-') && !sign_or_digit) {
            sign_or_digit = true;
            negative = c == '-';
        } else {
            return std::nullopt;
        }
    }
    // The sign is applied before the range test, so -2147483648 is accepted and 2147483648
    // refused.
    const __int128 value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return upper(c) >= 'A' && upper(c) <= 'Z'; }

// The words INF, INFINITY and NAN(...) at `pos` of `rest`: no blank inside
// the word, nothing but blanks after it.
std::optional<float> reference_word(std::string_view rest, std::size_t pos, bool negative) {
    std::size_t end = pos;
    while (end < rest.size() && is_letter(rest[end])) ++end;
    std::string word;
    for (std::size_t k = pos; k < end; ++k) word += upper(rest[k]);
    std::optional<float> result;
    if (word == "INF" || word == "INFINITY") {
        result = negative ? -INFINITY : INFINITY;
    } else if (word == "NAN") {
        result = NAN;
        // The parentheses may be empty or hold letters and digits; a blank inside them, or a
        // missing close, refuses.
        if (end < rest.size() && rest[end] == '(') {
            std::size_t close = end + 1;
            while (close < rest.size() && (is_digit(rest[close]) || is_letter(rest[close]))) ++close;
            if (close >= rest.size() || rest[close] != ')') return std::nullopt;
            end = close + 1;
        }
    } else {
        return std::nullopt;
    }
    if (rest.substr(end).find_first_not_of(' ') != std::string_view::npos) return std::nullopt;
    return result;
}

// The decimal read, rebuilt as a text that strtof converts directly.
std::optional<float> reference_decimal(std::string_view extent, int decimals) {
    std::size_t first = 0;
    while (first < extent.size() && (extent[first] == ' ' || extent[first] == '\t')) ++first;
    std::string_view rest = extent.substr(first);
    // Tabs count as blanks only before the first other character; one further on refuses the whole
    // field.
    if (rest.find('\t') != std::string_view::npos) return std::nullopt;
    std::string s;
    for (char c : rest)
        if (c != ' ') s += c;

    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i < s.size() && (upper(s[i]) == 'I' || upper(s[i]) == 'N')) {
        // The word is looked up again in `rest`, because `s` has lost its blanks and would let "I
        // NF" pass. Blanks between the sign and the word are allowed.
        std::size_t pos = rest.find_first_not_of(' ');
        if (rest[pos] == '+' || rest[pos] == '-') pos = rest.find_first_not_of(' ', pos + 1);
        return reference_word(rest, pos, negative);
    }
    std::string mantissa;
    bool point = false, any_digit = false, nonzero = false;
    while (i < s.size()) {
        if (is_digit(s[i])) {
            any_digit = true;
            if (s[i] != '0') nonzero = true;
            mantissa += s[i++];
        } else if (s[i] == '.' && !point) {
            point = true;
            mantissa += s[i++];
        } else {
            break;
        }
    }
    long long exponent = 0;
    bool has_exponent = false;
    // The letter is optional when a sign follows the mantissa: "1+5" means 1e5. A letter with no
    // digits after it, as in "1E", leaves the exponent at 0.
    if (i < s.size() && (upper(s[i]) == 'E' || upper(s[i]) == 'D' || upper(s[i]) == 'Q')) {
        has_exponent = true;
        ++i;
    }
    if (i < s.size() && (s[i] == '+' || s[i] == '-' || has_exponent)) {
        bool exp_negative = false;
        if (s[i] == '+' || s[i] == '-') exp_negative = s[i++] == '-';
        while (i < s.size() && is_digit(s[i])) {
            // The cap keeps the exponent below 10^10 however many digits follow, so it cannot
            // overflow.
            if (exponent < 1000000000LL) exponent = exponent * 10 + (s[i] - '0');
            ++i;
        }
        if (exp_negative) exponent = -exponent;
    }
    // Leftover characters refuse before the zero cases are considered, so "." reads as 0 but "x"
    // does not.
    if (i != s.size()) return std::nullopt;
    // Without a mantissa digit the sign is dropped: "-" gives +0, whereas "-0" below gives -0. The
    // bitwise comparison tells them apart.
    if (!any_digit) return 0.0f;
    if (!nonzero) return negative ? -0.0f : 0.0f;
    // Implied decimals apply only without a written point, and add to an explicit exponent: with 3
    // decimals "12345" becomes 12345e-3, or 12.345, and "12E2" becomes 12e-1, or 1.2.
    if (!point) exponent -= decimals;
    const std::string text = (negative ? "-" : "") + mantissa + "e" + std::to_string(exponent);
    errno = 0;
    const float value = std::strtof(text.c_str(), nullptr);
    // Infinity words have returned earlier, so an infinity here can only be overflow. Underflow to
    // a subnormal or zero is accepted.
    if (std::isinf(value)) return std::nullopt;  // at or beyond the overflow bound
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int decimals = data[0] % 10;
    const std::string_view extent(reinterpret_cast<const char*>(data + 1), size - 1);

    constexpr std::int32_t untouched_integer = 0x5a5a5a5a;
    std::int32_t integer = untouched_integer;
    const bool integer_ok = records::read_integer(extent, integer);
    const auto expected_integer = reference_integer(extent);
    // Agreement on refusal is checked first, so the expected value is dereferenced only when it
    // exists.
    FUZZ_CHECK(integer_ok == expected_integer.has_value());
    if (integer_ok) {
        FUZZ_CHECK(integer == *expected_integer);
    } else {
        FUZZ_CHECK(integer == untouched_integer);
    }

    constexpr float untouched_decimal = -12345.678f;
    float decimal = untouched_decimal;
    const bool decimal_ok = records::read_decimal(extent, decimals, decimal);
    const auto expected_decimal = reference_decimal(extent, decimals);
    FUZZ_CHECK(decimal_ok == expected_decimal.has_value());
    if (decimal_ok) {
        // A plain == would fail on two not-a-numbers and miss a wrong sign on zero.
        FUZZ_CHECK(same_float(decimal, *expected_decimal));
    } else {
        FUZZ_CHECK(same_float(decimal, untouched_decimal));
    }
    return 0;
}
