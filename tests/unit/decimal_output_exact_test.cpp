// Decimal output fields against an exact formatter, at the edges of the
// quick conversion: 0 to 12 decimals, the widest decimals of which (10 to 12)
// make a fraction of more than 32 bits; integer parts beyond 32 bits; values
// whose scaled digits pass 10^15 and 2^64; exact ties of the last decimal.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>

#include "decimal_output_case.hpp"
#include "records/numeric_fields.hpp"

namespace {

using u128 = unsigned __int128;

// The text of a finite value from value = m * 2^e exactly: the digits are
// round(|value| * 10^decimals), ties to even, in 128-bit integer arithmetic
// (m * 10^12 < 2^64, shifted left by at most 60 or right with its remainder
// kept), then sign, integer part, point and decimals, right-aligned; the 0
// before the point goes when that alone makes the text fit; else asterisks.
// For widths up to 25 a value above 2^83, out of reach of the shift, has
// too many digits anyway.
std::string exact_text(float value, int width, int decimals) {
    const std::uint32_t pattern = std::bit_cast<std::uint32_t>(value);
    const bool negative = (pattern >> 31) != 0;
    const int biased = static_cast<int>((pattern >> 23) & 0xff);
    const std::uint64_t m = biased == 0 ? (pattern & 0x7fffff) : ((pattern & 0x7fffff) | 0x800000);
    const int e = (biased == 0 ? 1 : biased) - 127 - 23;
    const std::string asterisks(static_cast<std::size_t>(width), '*');
    EXPECT_LE(width, 25);

    u128 one = 1;  // 10^decimals
    for (int i = 0; i < decimals; ++i) one *= 10;
    const u128 product = m * one;
    u128 scaled = 0;
    if (e > 60) return asterisks;
    if (e >= 0) {
        scaled = product << e;
    } else if (-e < 66) {  // else below half a unit of the last decimal: 0
        const int shift = -e;
        const u128 rest = product & ((u128{1} << shift) - 1);
        const u128 half = u128{1} << (shift - 1);
        scaled = product >> shift;
        if (rest > half || (rest == half && (scaled & 1) != 0)) ++scaled;
    }

    std::string digits;  // the integer part, then the decimals
    for (u128 rest = scaled; rest != 0 || digits.size() <= static_cast<std::size_t>(decimals); rest /= 10)
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(rest % 10)));
    const std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    std::string text = (negative && scaled != 0 ? "-" : "") + whole + "." +
                       digits.substr(digits.size() - static_cast<std::size_t>(decimals));
    if (text.size() == static_cast<std::size_t>(width) + 1 && whole == "0") text.erase(text.find('0'), 1);
    if (text.size() > static_cast<std::size_t>(width)) return asterisks;
    return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

class DecimalOutputEdge : public testing::TestWithParam<DecimalOutputCase> {};

TEST_P(DecimalOutputEdge, WritesExactColumns) {
    const DecimalOutputCase& c = GetParam();
    EXPECT_EQ(decimal_text(c.value, c.width, c.decimals), c.text);
    EXPECT_EQ(exact_text(c.value, c.width, c.decimals), c.text) << "the exact formatter";
}

// Hand-checked with exact fractions. 2^32 = 4294967296: a fraction of 10
// decimals from 0.4294967296 on, of 11 from 0.04294967296, of 12 from
// 0.004294967296 on, needs more than 32 bits.
const DecimalOutputCase wide_cases[] = {
    {0.5f, 12, 10, "0.5000000000"},
    {0.75f, 14, 11, " 0.75000000000"},
    {-0.4375f, 13, 10, "-0.4375000000"},
    {0.4294967296f, 12, 10, "0.4294967353"},  // stored 14411519/2^25
    {0.42949672f, 12, 10, "0.4294967055"},    // stored 7205759/2^24: just under 2^32
    {0x1.fffffep-1f, 14, 12, "0.999999940395"},
    {3.14159265f, 16, 12, "  3.141592741013"},
    {-1234.5f, 16, 10, "-1234.5000000000"},
    {12345.678f, 20, 12, "  12345.677734375000"},
    {0.1f, 14, 12, "0.100000001490"},
    {1e-7f, 14, 12, "0.000000100000"},
    {-5e-13f, 14, 12, "0.000000000000"},
    // Exact ties of the last decimal, with a fraction beyond 32 bits.
    {2047.0f / 2048, 12, 10, "0.9995117188"},
    {8191.0f / 8192, 14, 12, "0.999877929688"},
    {-8191.0f / 8192, 15, 12, "-0.999877929688"},
    // Integer parts beyond 32 bits; digits up to 10^15 and beyond.
    {4294967296.0f, 12, 0, " 4294967296."},
    {4294967296.0f, 14, 2, " 4294967296.00"},
    {-4294967296.0f, 14, 2, "-4294967296.00"},
    {1e14f, 17, 0, " 100000000376832."},
    {999999986991104.0f, 16, 0, "999999986991104."},  // the float nearest 1e15, below it
    {1000000054099968.0f, 18, 0, " 1000000054099968."},
    {0x1.e0ad92p50f, 23, 4, "  2114044240592896.0000"},
    {2e9f, 21, 10, "2000000000.0000000000"},  // 2 * 10^19 units of the last decimal, beyond 2^64
    {1e10f, 22, 10, "10000000000.0000000000"},
    {1e8f, 22, 12, "100000000.000000000000"},
    {1e10f, 21, 10, "*********************"},
    {-99999.5f, 18, 12, "******************"},
};

INSTANTIATE_TEST_SUITE_P(Table, DecimalOutputEdge, testing::ValuesIn(wide_cases));

// Random values for each number of decimals from 0 to 12 in widths from one
// below the shortest text with a 0 before the point up to 25: any value of
// an exponent from 2^-40 to 2^50, exact ties of the last decimal (odd
// multiples of 2^-(d+1)), and subnormal values.
TEST(DecimalOutputSweep, AgreesWithExactFormatter) {
    std::mt19937_64 random(1102);
    int failures = 0;
    for (int decimals = 0; decimals <= 12; ++decimals) {
        for (int round = 0; round < 20000 && failures < 10; ++round) {
            const int width = decimals + 1 + static_cast<int>(random() % (25 - decimals));
            float value;
            switch (random() % 4) {
                case 0: {
                    const std::uint32_t odd = static_cast<std::uint32_t>(random() & 0xffffff) | 1;
                    value = std::ldexp(static_cast<float>(odd), -(decimals + 1));
                    break;
                }
                case 1: value = std::bit_cast<float>(static_cast<std::uint32_t>(random() & 0x7fffff)); break;
                default: {
                    const std::uint32_t biased = 127 - 40 + static_cast<std::uint32_t>(random() % 91);
                    value = std::bit_cast<float>(biased << 23 | static_cast<std::uint32_t>(random() & 0x7fffff));
                }
            }
            if ((random() & 1) != 0) value = -value;
            const std::string got = decimal_text(value, width, decimals);
            const std::string want = exact_text(value, width, decimals);
            if (got != want) {
                ADD_FAILURE() << std::hexfloat << value << std::defaultfloat << " in width " << width << " with "
                              << decimals << " decimals: \"" << got << "\", expected \"" << want << '"';
                ++failures;
            }
        }
    }
}

}  // namespace
