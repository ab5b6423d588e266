// Writing a decimal field: the exact stored single-precision value rounded
// to `decimals` places, ties to the even digit; no sign on a value that
// rounds to zero; right-aligned after blanks; the 0 before the point left
// out when that alone makes the text fit; else asterisks. Not-a-number and
// the infinities are written as words.
//
// The full rule comes first, then the quick conversion of the common case,
// which must give the same columns wherever it answers.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "records/blank_fill.hpp"
#include "records/numeric_fields.hpp"
#include "records/numeric_text.hpp"

namespace records {
namespace {

using numeric_text::fill_asterisks;

// Right-aligns `len` characters of `text` in `width` columns.
void right_align(char* out, int width, const char* text, int len) {
    for (int i = 0; i < width - len; ++i) out[i] = ' ';
    for (int i = 0; i < len; ++i) out[width - len + i] = text[i];
}

// The full rule, for every value: not-a-number, the infinities, and the
// finite values that the quick conversion leaves.
//   Step 1: the words "NaN", "Infinity" or "Inf", with the sign of an infinity.
//   Step 2: the exact value rounded to `decimals` places: a float widens to
//           double exactly, and std::to_chars with a precision rounds the
//           exact binary value, ties to even.
//   Step 3: no sign when every digit is 0.
//   Step 4: right-aligned; without the 0 before the point when only that
//           is too much; else asterisks.
[[gnu::noinline]] void write_any_decimal(char* out, float value, int width, int decimals) {
    if (std::isnan(value)) {  // Step 1.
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
    // Step 2. A float's integer part has at most 39 digits; the text also
    // holds a sign, the point and the decimals.
    std::string text(41 + static_cast<std::size_t>(decimals), '\0');
    const auto result = std::to_chars(text.data(), text.data() + text.size(), static_cast<double>(value),
                                      std::chars_format::fixed, decimals);
    text.resize(static_cast<std::size_t>(result.ptr - text.data()));
    if (decimals == 0) text += '.';  // the point stands also without decimals
    if (text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);  // Step 3.
    // Step 4.
    const int len = static_cast<int>(text.size());
    if (len == width + 1) {
        const std::size_t first_digit = text[0] == '-' ? 1 : 0;
        if (text.compare(first_digit, 2, "0.") == 0) text.erase(first_digit, 1);
    }
    if (static_cast<int>(text.size()) <= width) {
        right_align(out, width, text.data(), static_cast<int>(text.size()));
        return;
    }
    fill_asterisks(out, width);
}

// The common case, a finite value whose text fits with its 0 before the
// point, written from the right with no text in between.
//   Step 1: scale exactly. A float times 10^decimals is exact in a double
//           for decimals up to 12: 24 significant bits times the at most
//           28 bits of 5^12 (the powers of 2 in 10^12 only move the
//           exponent). Below 10^15 its integer part fits 50 bits and its
//           fraction is exact too.
//   Step 2: round half to even on that exact fraction: the integer `units`
//           is the exact value rounded to `decimals` places, in units of
//           the last place.
//   Step 3: the decimals from the right, two at a time from the digit
//           pairs, in 32 bits where they fit (up to 9 decimals), else in
//           64; the point; the integer part, likewise in 32 bits where it
//           fits; the sign of a value that does not round to zero.
// False, with the field to be written anew, when the value is out of reach
// or the text does not fit.
template <int decimals>
[[gnu::always_inline]] inline bool write_fitting_decimal(char* out, float value, int width) {
    static_assert(decimals >= 0 && decimals <= 12);
    static constexpr double scale[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
    if (decimals + 2 > width) return false;
    const double exact = static_cast<double>(value) * scale[decimals];  // Step 1.
    const double magnitude = exact < 0 ? -exact : exact;
    if (!(magnitude < 1e15)) return false;
    // Step 2.
    std::uint64_t units = static_cast<std::uint64_t>(magnitude);
    const double fraction = magnitude - static_cast<double>(units);
    if (fraction > 0.5 || (fraction == 0.5 && (units & 1))) ++units;
    const bool negative = exact < 0 && units != 0;  // no sign on a value that rounds to zero
    // Step 3.
    fill_blanks(out, static_cast<std::size_t>(width));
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
        std::memcpy(p, &numeric_text::digit_pairs[2 * (rest % 100)], 2);
        rest /= 100;
    }
    if (decimals % 2 == 1) *--p = static_cast<char>('0' + rest);
    *--p = '.';
    p = whole <= UINT32_MAX ? numeric_text::write_digits_back(out, p, static_cast<std::uint32_t>(whole))
                            : numeric_text::write_digits_back(out, p, whole);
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

void write_decimal(char* out, float value, int width, int decimals) {
    if (std::isfinite(value) && write_fitting_decimal(out, value, width, decimals)) return;
    write_any_decimal(out, value, width, decimals);
}

}  // namespace records
