// Decimal output fields: the exact stored single-precision value rounded to
// d decimals (ties to the even digit), no sign on a value that rounds to
// zero, the 0 before the point dropped only when that alone makes it fit,
// and asterisks once rounding has made the value too wide.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "decimal_output_case.hpp"
#include "records/numeric_fields.hpp"

namespace {

class DecimalOutput : public testing::TestWithParam<DecimalOutputCase> {};

TEST_P(DecimalOutput, WritesExactColumns) {
    const DecimalOutputCase& c = GetParam();
    EXPECT_EQ(decimal_text(c.value, c.width, c.decimals), c.text);
}

constexpr float infinity = std::numeric_limits<float>::infinity();
constexpr float largest = std::numeric_limits<float>::max();
constexpr float least_subnormal = std::numeric_limits<float>::denorm_min();

// Each literal is the nearest single-precision value to the decimal written.
const DecimalOutputCase field_value_cases[] = {
    {0.03125f, 8, 4, "  0.0312"},
    {0.09375f, 8, 4, "  0.0938"},
    {0.015625f, 10, 5, "   0.01562"},
    {0.25f, 4, 1, " 0.2"},
    {-1.25f, 4, 1, "-1.2"},
    {-0.5f, 4, 1, "-0.5"},
    {-0.04f, 4, 1, " 0.0"},
    {-0.05f, 4, 1, "-0.1"},  // stored just beyond -0.05
    {99.95f, 4, 1, "99.9"},  // stored 99.9499969482421875
    {99.96f, 4, 1, "****"},
    {-9.96f, 4, 1, "****"},
    {9.96f, 4, 1, "10.0"},
    {0.0f, 4, 1, " 0.0"},
    {-0.0f, 4, 1, " 0.0"},
    {1.9f, 4, 1, " 1.9"},
    {-9.9f, 4, 1, "-9.9"},
    {-0.000001f, 10, 5, "   0.00000"},
    {-0.0000051f, 10, 5, "  -0.00001"},
    {10000.0f, 10, 5, "**********"},
    {0x1.387ffep13f, 10, 5, "9999.99902"},  // 9999.9990234375
    {-0x1.f3ffep9f, 10, 5, "-999.99902"},  // -999.9990234375
    {-1000.0f, 10, 5, "**********"},
    {-1000.0f, 10, 4, "-1000.0000"},
    {100000.0f, 10, 4, "**********"},
    {1.8f, 8, 4, "  1.8000"},
    {-100.0f, 8, 4, "********"},
    {-99.9999f, 8, 4, "-99.9999"},
    {999.9999f, 8, 4, "999.9999"},  // stored 999.9998779296875
};

const DecimalOutputCase tie_cases[] = {
    // Exact halves of the last decimal go to the even digit, either sign.
    {0.75f, 6, 1, "   0.8"},
    {2.25f, 6, 1, "   2.2"},
    {-2.75f, 6, 1, "  -2.8"},
    {0.125f, 6, 2, "  0.12"},
    {0.375f, 6, 2, "  0.38"},
    {-0.125f, 6, 2, " -0.12"},
    {-0.0625f, 6, 3, "-0.062"},
    {0x1p-11f, 12, 10, "0.0004882812"},  // 0.00048828125
    {0x1.8p-10f, 12, 10, "0.0014648438"},  // 0.00146484375
    // Far decimals come from the exact binary value, not an estimate.
    {0.1f, 12, 10, "0.1000000015"},
    {0.1f, 29, 27, "0.100000001490116119384765625"},
    {16777216.0f, 12, 2, " 16777216.00"},
    {0.3f, 12, 9, " 0.300000012"},
};

const DecimalOutputCase special_cases[] = {
    {std::numeric_limits<float>::quiet_NaN(), 10, 5, "       NaN"},
    {-std::numeric_limits<float>::quiet_NaN(), 10, 5, "       NaN"},
    {std::numeric_limits<float>::quiet_NaN(), 4, 1, " NaN"},
    {infinity, 10, 5, "  Infinity"},
    {-infinity, 10, 5, " -Infinity"},
    {infinity, 8, 4, "Infinity"},
    {-infinity, 8, 4, "    -Inf"},
    {infinity, 4, 1, " Inf"},
    {-infinity, 4, 1, "-Inf"},
    {largest, 10, 5, "**********"},
    {-largest, 10, 4, "**********"},
    {least_subnormal, 10, 5, "   0.00000"},
    {-least_subnormal, 8, 4, "  0.0000"},
};

const DecimalOutputCase leading_zero_cases[] = {
    // Too long only by the 0 before the point: that 0 goes.
    {-0.5f, 3, 1, "-.5"},
    {0.5f, 2, 1, ".5"},
    {0.25f, 3, 2, ".25"},
    {-0.25f, 4, 2, "-.25"},
    // Room for the 0: it stays.
    {0.5f, 3, 1, "0.5"},
    // Too long by more than the 0, or by a digit that is not a 0.
    {-0.5f, 2, 1, "**"},
    {1.5f, 2, 1, "**"},
    {-1.5f, 3, 1, "***"},
    // Rounds to zero, so no sign and the 0 fits.
    {-0.04f, 3, 1, "0.0"},
};

// Fields wider than any of the programs': the text of the largest floats
// with many decimals runs past 80 characters.
const std::string three_e38 = "300000000549775575777803994281145270272." + std::string(40, '0');
const std::string wide_texts[] = {
    "     " + three_e38,
    three_e38,
    "-" + three_e38,
    std::string(80, '*'),
};
const DecimalOutputCase wide_cases[] = {
    {3e38f, 85, 40, wide_texts[0].c_str()},
    {3e38f, 80, 40, wide_texts[1].c_str()},
    {-3e38f, 81, 40, wide_texts[2].c_str()},
    {-3e38f, 80, 40, wide_texts[3].c_str()},
};

INSTANTIATE_TEST_SUITE_P(FieldValues, DecimalOutput, testing::ValuesIn(field_value_cases));
INSTANTIATE_TEST_SUITE_P(Ties, DecimalOutput, testing::ValuesIn(tie_cases));
INSTANTIATE_TEST_SUITE_P(Specials, DecimalOutput, testing::ValuesIn(special_cases));
INSTANTIATE_TEST_SUITE_P(LeadingZero, DecimalOutput, testing::ValuesIn(leading_zero_cases));
INSTANTIATE_TEST_SUITE_P(WideFields, DecimalOutput, testing::ValuesIn(wide_cases));

}  // namespace
