// Decimal input texts of digits and at most one point, where the quick
// conversion of a plain field ends and the full one takes over: texts on or
// right next to a point halfway between two single-precision values, texts
// whose double quotient lands on such a point although the decimal does
// not, and texts of 16 to 20 digits around 2^63 and 2^64, which overflow a
// 64-bit integer of digits. Every value read is compared bit for bit with
// the nearest single-precision value to the exact decimal, found here by
// integer arithmetic alone.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>

#include "records/numeric_fields.hpp"

namespace {

using u128 = unsigned __int128;

u128 power(u128 base, int exponent) {
    u128 result = 1;
    for (int i = 0; i < exponent; ++i) result *= base;
    return result;
}

int bit_length(u128 n) {
    int length = 0;
    for (; n != 0; n >>= 1) ++length;
    return length;
}

std::string digits_of(u128 n) {
    std::string text;
    do {
        text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(n % 10)));
        n /= 10;
    } while (n != 0);
    return text;
}

// The single-precision value nearest to n / 10^places, ties to even.
// n / 10^places = n / (5^places * 2^places), so with k chosen such that the
// integer quotient q = floor(n * 2^k / 10^places) has exactly 24 bits, q and
// its remainder are exact integer results: the value lies between q and
// q + 1 times 2^-k, and comparing twice the remainder with the divisor says
// which is nearer, or that it is a tie. The final scaling by 2^-k is exact
// for the normal values these tests use (1e-22 to 1e20). Nothing here rounds
// in floating point, so it shares no step with the conversion under test.
float nearest_float(u128 n, int places) {
    if (n == 0) return 0.0f;
    EXPECT_LT(bit_length(n), 70);
    EXPECT_LE(places, 27);
    const u128 five = power(5, places);
    int k = 24 - (bit_length(n) - bit_length(five) - places);  // within one or two of the right k
    for (;;) {
        const int shift = k - places;  // n * 2^k / 10^places = n * 2^shift / 5^places
        const u128 dividend = shift >= 0 ? n << shift : n;
        const u128 divisor = shift >= 0 ? five : five << -shift;
        const u128 quotient = dividend / divisor;
        if (quotient >= u128{1} << 24) {
            --k;
        } else if (quotient < u128{1} << 23) {
            ++k;
        } else {
            const u128 twice_rest = 2 * (dividend % divisor);
            u128 rounded = quotient;
            if (twice_rest > divisor || (twice_rest == divisor && (quotient & 1) != 0)) ++rounded;
            return std::ldexp(static_cast<float>(static_cast<std::uint32_t>(rounded)), -k);
        }
    }
}

std::uint32_t bits(float value) { return std::bit_cast<std::uint32_t>(value); }

// The text of n / 10^places with its point, "0.0025" or ".0025" for 25
// with 4 places; or without a point, "25" read with 4 decimals.
enum class Form { zero_point, bare_point, no_point };

std::string text_of(u128 n, int places, Form form) {
    std::string digits = digits_of(n);
    if (form == Form::no_point) return digits;
    const std::size_t before = form == Form::zero_point ? 1 : 0;  // digits before the point, at least
    if (digits.size() < static_cast<std::size_t>(places) + before)
        digits.insert(0, static_cast<std::size_t>(places) + before - digits.size(), '0');
    digits.insert(digits.size() - static_cast<std::size_t>(places), ".");
    return digits;
}

struct Reading {
    std::string text;
    int decimals;
    float expected;
};

std::ostream& operator<<(std::ostream& out, const Reading& r) {
    return out << '"' << r.text << "\" with " << r.decimals << " decimals";
}

// A text of n / 10^places in the given form and sign, and the value it must give.
Reading reading_of(u128 n, int places, Form form, bool negative) {
    const float magnitude = nearest_float(n, places);
    return {(negative ? "-" : "") + text_of(n, places, form), form == Form::no_point ? places : 0,
            negative ? -magnitude : magnitude};
}

::testing::AssertionResult reads_as(const Reading& r) {
    float value = 12345.5f;
    if (!records::read_decimal(r.text, r.decimals, value))
        return ::testing::AssertionFailure() << r << ": no number";
    if (bits(value) != bits(r.expected))
        return ::testing::AssertionFailure() << r << ": read " << std::hexfloat << value << ", expected "
                                             << r.expected << std::defaultfloat;
    return ::testing::AssertionSuccess();
}

class DecimalInputEdge : public testing::TestWithParam<Reading> {};

TEST_P(DecimalInputEdge, GivesNearestValue) { EXPECT_TRUE(reads_as(GetParam())); }

// Hand-checked with exact fractions.
const Reading halfway_cases[] = {
    // Exactly halfway: to the even neighbour, also when trailing zeros make
    // the digits too many for a double and have to be dropped first.
    {"8388608.5", 0, 8388608.0f},
    {"8388609.5", 0, 8388610.0f},
    {"8388608.500000000000", 0, 8388608.0f},
    {"8388609.500000000000", 0, 8388610.0f},
    {"-8388609.5", 0, -8388610.0f},
    {"33554434", 0, 33554432.0f},
    {"33554435", 0, 33554436.0f},
    {"1677721700000000000", 11, 16777216.0f},
    {"4503599627370497.5", 0, 4503599627370496.0f},
    {"1.000000059604644775390625", 0, 1.0f},
    // Next to halfway in the last digit.
    {"1.00000005960464477539063", 0, 0x1.000002p0f},
    {"1.00000005960464477539062", 0, 1.0f},
    {"33554434.0000000000001", 0, 0x1.000002p25f},
    // Not halfway, but the nearest double to the decimal is: the double,
    // rounded to single precision by itself, would go to the even
    // neighbour, which is the wrong one for each of these.
    {"13.53674840927124", 0, 0x1.b12d0ap3f},
    {"6.618240594863892", 0, 0x1.a79142p2f},
    {"5.430292367935181", 0, 0x1.5b89eap2f},
    {"50.49734306335449", 0, 0x1.93fa8ep5f},
    {"0.3238626569509506", 0, 0x1.4ba2a6p-2f},
    {"0.4461309462785721", 0, 0x1.c8d68ep-2f},
    {"0.07476500794291496", 0, 0x1.323ccap-4f},
    {"0.001075859705451876", 0, 0x1.1a07bap-10f},
    {"-0.001075859705451876", 0, -0x1.1a07bap-10f},
    {"1075859705451876", 18, 0x1.1a07bap-10f},
    // The same kind of text where the even neighbour is the right one.
    {"3.631799817085266", 0, 0x1.d0dedp1f},
    {"0.9001102149486542", 0, 0x1.ccdb4p-1f},
};

// 16 to 20 digits: up to 19 fit an unsigned 64-bit integer, 20 may wrap
// it (2^64 + 5 would wrap to 5).
const Reading wide_cases[] = {
    {"9223372036854775807", 0, 0x1p63f},
    {"9223372036854775808", 0, 0x1p63f},
    {"-9223372036854775809", 0, -0x1p63f},
    {"9999999999999999999", 0, 0x1.158e46p63f},
    {"9999999999999999999", 19, 1.0f},
    {"9223372036854775808", 5, 0x1.4f8b58p46f},
    {"18446744073709551615", 0, 0x1p64f},
    {"18446744073709551616", 0, 0x1p64f},
    {"18446744073709551621", 0, 0x1p64f},
    {"-18446744073709551621", 0, -0x1p64f},
    {"18446744073709551621", 3, 0x1.0624dep54f},
    {"18446744073709551.621", 0, 0x1.0624dep54f},
    {"1844674407370955161.7", 0, 0x1.99999ap60f},
    {"1844674407370955162.1", 0, 0x1.99999ap60f},
    {"99999999999999999999", 0, 0x1.5af1d8p66f},
    {"9007199254740993", 0, 0x1p53f},
    // Digits beyond 2^53, which a double no longer holds exactly.
    {"-92.89432144165039", 0, -0x1.7393c8p6f},
    {"1.80613404512405395", 0, 0x1.ce5eccp0f},
    {"4904158210754394532", 17, 0x1.88552ap5f},
    {"26860.22753906250000", 0, 0x1.a3b0e8p14f},  // halfway
    {"0.0000000000000000000001", 0, 0x1.e39202p-74f},
};

INSTANTIATE_TEST_SUITE_P(Halfway, DecimalInputEdge, testing::ValuesIn(halfway_cases));
INSTANTIATE_TEST_SUITE_P(Wide, DecimalInputEdge, testing::ValuesIn(wide_cases));

// The reference itself, on cases worked out by hand above.
TEST(DecimalInputReference, AgreesWithHandCases) {
    EXPECT_EQ(bits(nearest_float(85, 1)), bits(8.5f));
    EXPECT_EQ(bits(nearest_float(83886095, 1)), bits(8388610.0f));
    EXPECT_EQ(bits(nearest_float(u128{1075859705451876}, 18)), bits(0x1.1a07bap-10f));
    EXPECT_EQ(bits(nearest_float(u128{18446744073709551615ULL} + 6, 3)), bits(0x1.0624dep54f));
    EXPECT_EQ(bits(nearest_float(1, 22)), bits(0x1.e39202p-74f));
}

const Form forms[] = {Form::zero_point, Form::bare_point, Form::no_point};

// Around points halfway between two single-precision values: for random
// neighbours M and M + 1 (times 2^(j+1)), the halfway point h = (2M + 1) *
// 2^j written with 0 to 22 places, the decimals just below and above it
// (and h itself where it has that few places), in up to 20 digits. Many of
// the long ones are the texts whose nearest double is h itself.
TEST(DecimalInputSweep, AroundHalfwayPoints) {
    std::mt19937_64 random(20240611);
    const u128 twenty_digits = power(10, 20);
    int failures = 0;
    for (int round = 0; round < 3000 && failures < 10; ++round) {
        const std::uint64_t M = (std::uint64_t{1} << 23) | (random() & 0x7fffff);
        const int j = static_cast<int>(random() % 110) - 70;  // h from about 2^-46 to 2^64
        const u128 odd = 2 * u128{M} + 1;
        for (int places = 0; places <= 22; ++places) {
            // h * 10^places = odd * 5^places * 2^(places + j)
            const u128 scaled = odd * power(5, places);
            const int shift = places + j;
            if (shift >= 0 && bit_length(scaled) + shift > 68) continue;
            const u128 below = shift >= 0 ? scaled << shift : scaled >> -shift;
            const bool exact = shift >= 0 || (below << -shift) == scaled;
            const u128 nearby[] = {below - 1, below, below + 1};
            for (u128 n : nearby) {
                if (n == 0 || n >= twenty_digits || (n == below - 1 && !exact)) continue;
                const Reading r = reading_of(n, places, forms[random() % 3], (random() & 1) != 0);
                if (!reads_as(r)) {
                    ADD_FAILURE() << reads_as(r).message();
                    ++failures;
                }
            }
        }
    }
}

// 16 to 20 digits, some near 2^63 and 2^64, with 0 to 22 places.
TEST(DecimalInputSweep, SixteenToTwentyDigits) {
    std::mt19937_64 random(7);
    const u128 two_63 = u128{1} << 63, two_64 = u128{1} << 64;
    int failures = 0;
    for (int round = 0; round < 20000 && failures < 10; ++round) {
        u128 n;
        switch (random() % 4) {
            case 0: n = two_63 - 1000 + random() % 2000; break;
            case 1: n = two_64 - 1000 + random() % 2000; break;
            case 2: n = two_64 * (1 + random() % 4) + random() % 100000; break;  // 2^64 to 2^66
            default: {
                const int digits = 16 + static_cast<int>(random() % 5);
                n = power(10, digits - 1) + (u128{random()} << 32 ^ random()) % (9 * power(10, digits - 1));
            }
        }
        if (n == 0 || n >= power(10, 20)) continue;
        const Reading r = reading_of(n, static_cast<int>(random() % 23), forms[random() % 3], (random() & 1) != 0);
        if (!reads_as(r)) {
            ADD_FAILURE() << reads_as(r).message();
            ++failures;
        }
    }
}

}  // namespace
