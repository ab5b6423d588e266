// Decimal input fields: which texts hold a number, and the single-precision
// value each gives, compared bit for bit (so the sign of a zero counts).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "records/numeric_fields.hpp"

namespace {

// Each row of the tables below becomes one run of the same test, which passes the row's text to
// records::read_decimal and lets this outcome choose the checks. A value must match bit for bit, a
// NaN only has to be a NaN, and a text with no number must give false and leave the caller's
// variable alone. The three helpers reads, reads_nan and rejected build the rows, so a row states
// its outcome by the helper it calls.
enum class Outcome { value, not_a_number, no_number };

// The helpers fill this by position in braces, so the order of the fields matters.
struct DecimalInputCase {
    std::string text;  // the field extent
    // Counts only when the text has no point: "     185" with 3 decimals is 0.185, while "5.
    // " stays 5. An exponent applies on top, so "  1e2   " is 0.001 times 100.
    int decimals;
    Outcome outcome;
    // Compared only for Outcome::value; the other two helpers leave it at zero.
    float value = 0.0f;
};

// GoogleTest prints the parameter of a failing test through this operator. Tabs are spelled out
// because they decide some cases: one before the number is accepted, one after it is rejected.
std::ostream& operator<<(std::ostream& out, const DecimalInputCase& c) {
    out << '"';
    for (char ch : c.text.substr(0, 60)) {
        if (ch == '\t')
            out << "\\t";
        else
            out << ch;
    }
    // Some rows run to hundreds of characters, so a cut text shows its full length: 16777217.
    // followed by 500 zeros ends in ..." (509 characters).
    if (c.text.size() > 60)
        out << "...\" (" << c.text.size() << " characters)";
    else
        out << '"';
    return out << " with " << c.decimals << " decimals";
}

// The tables rely on the default of 3 decimals: "16777217000" means 16777217.000 here.
DecimalInputCase reads(std::string text, float value, int decimals = 3) {
    return {std::move(text), decimals, Outcome::value, value};
}
DecimalInputCase reads_nan(std::string text) { return {std::move(text), 3, Outcome::not_a_number}; }
DecimalInputCase rejected(std::string text, int decimals = 3) {
    return {std::move(text), decimals, Outcome::no_number};
}

// With == a zero of the wrong sign would pass, since 0.0f == -0.0f; their patterns 0x00000000 and
// 0x80000000 differ.
std::uint32_t bits(float value) { return std::bit_cast<std::uint32_t>(value); }

class DecimalInput : public testing::TestWithParam<DecimalInputCase> {};

TEST_P(DecimalInput, GivesValueOrNoNumber) {
    const DecimalInputCase& c = GetParam();
    // A value that no row expects and that a float holds exactly, so a store into the variable on
    // a rejected text shows up in the last case below.
    constexpr float untouched = 777.25f;
    float value = untouched;
    const bool ok = records::read_decimal(c.text, c.decimals, value);
    switch (c.outcome) {
        case Outcome::value:
            // ASSERT leaves the test here on failure, so the variable is not compared when no
            // number was read.
            ASSERT_TRUE(ok);
            EXPECT_EQ(bits(value), bits(c.value)) << "read " << value << ", expected " << c.value;
            break;
        case Outcome::not_a_number:
            ASSERT_TRUE(ok);
            // Sign and payload are left open: "-nan" and "nan(a1B)" pass with any NaN, which a
            // comparison of bits would not allow.
            EXPECT_TRUE(std::isnan(value)) << value;
            break;
        case Outcome::no_number:
            EXPECT_FALSE(ok) << "read " << value;
            // Checked even if the call wrongly returned true, because EXPECT carries on.
            EXPECT_EQ(bits(value), bits(untouched));
            break;
    }
}

constexpr float infinity = std::numeric_limits<float>::infinity();
constexpr float largest = std::numeric_limits<float>::max();
// 2^-149, bit pattern 1. Subnormals are whole multiples of it, which is why the range table can
// give 1e-40 as the pattern 71362.
constexpr float least_subnormal = std::numeric_limits<float>::denorm_min();

// Width 8 with 3 decimals: the coordinate fields of a PDB line.
const DecimalInputCase coordinate_field_cases[] = {
    reads("        ", 0.0f),
    reads("   .    ", 0.0f),
    reads("  +.    ", 0.0f),
    reads("   -    ", 0.0f),
    reads("      E5", 0.0f),
    reads("  -.E-3 ", 0.0f),
    reads("1.5e    ", 1.5f),
    reads("1.5-    ", 1.5f),
    reads("1.5E+   ", 1.5f),
    reads(" 1 . 5  ", 1.5f),
    reads("  1 2   ", 0.012f),
    reads("\t  1.5  ", 1.5f),
    reads("\t\t 1.5  ", 1.5f),
    reads("  -0    ", -0.0f),
    reads(" -0.000 ", -0.0f),
    reads("1.e-50  ", 0.0f),
    reads("1234.567", 0x1.34a44ap10f),  // 1234.5670166015625
    reads("  12.345", 0x1.8b0a3ep3f),  // 12.34500026702880859375
    reads("-999.999", -0x1.f3ffep9f),  // -999.9990234375
    reads("12345678", 0x1.81cd6cp13f),  // 12345.677734375
    reads("     185", 0x1.7ae148p-3f),  // 0.185000002384185791015625
    reads("  -12345", -12.345f),
    reads("  .5    ", 0.5f),
    reads("5.      ", 5.0f),
    reads("+5.     ", 5.0f),
    reads("  1.5+2 ", 150.0f),
    reads("1.5E2   ", 150.0f),
    reads("1.5e+2  ", 150.0f),
    reads("1.5D2   ", 150.0f),
    reads("1.5q2   ", 150.0f),
    reads("1.5d-1  ", 0.15f),
    reads("1.5 E 2 ", 150.0f),
    reads("-1.5E-1 ", -0.15f),
    reads("  1e2   ", 0.1f),  // 1 with 3 decimals, times 100
    reads("  15e-1 ", 0.0015f),
    reads_nan("   nan  "),
    reads_nan("NaN(1)  "),
    reads_nan("  NaN() "),
    reads_nan("-nan    "),
    reads_nan("nan(a1B)"),
    reads("  -inf  ", -infinity),
    reads("  - inf ", -infinity),
    reads("+INF    ", infinity),
    reads("Infinity", infinity),
    reads("-iNfInItY", -infinity),
    rejected("1.2.3   "),
    rejected("  12a   "),
    rejected("INF(1)  "),
    rejected("infinit "),
    rejected("INFI    "),
    rejected("inf inity"),
    rejected("in      "),
    rejected("na      "),
    rejected("NAN (1) "),
    rejected("nan(a_b)"),
    rejected("nan(1   "),
    rejected("nanx    "),
    rejected("  1.5\t  "),
    rejected("1\t5     "),
    rejected("9.9e+99 "),
    rejected("1.5E2E3 "),
    rejected("1.5E2.  "),
    rejected("1.5e+-2 "),
    rejected("+-1.5   "),
    rejected("--1.5   "),
    rejected("1.5-2-3 "),
    rejected("  1.5x  "),
    rejected("_1.5    "),
    rejected("1.5 nan "),
};

// Rounding to the nearest single-precision value, ties to even; long texts
// stand for what a wide field can hold.
const std::string zeros_250(250, '0');
// 16777217 lies halfway between the floats 16777216 and 16777218 and goes to the even one, but a
// single 1 after 250 zeros puts it above halfway and gives 16777218. A reader that drops far
// digits fails that row. zeros_250 must stay defined above this table and the next, since both
// build their texts from it during initialization in order of definition.
const DecimalInputCase rounding_cases[] = {
    reads("16777216.", 16777216.0f),
    reads("16777217.", 16777216.0f),
    reads("16777219.", 16777220.0f),
    reads("-16777217.", -16777216.0f),
    reads("16777217000", 16777216.0f),  // last 3 digits are decimals
    reads("16777217.000001", 16777218.0f),
    reads("16777216.999999", 16777216.0f),
    reads("16777217." + zeros_250 + "1", 16777218.0f),
    reads("16777217." + zeros_250 + zeros_250, 16777216.0f),
    reads("0.1", 0.1f),
    reads("0." + zeros_250 + "1", 0.0f),
    reads("00000000000000000000000000001.5", 1.5f),
    reads(std::string(300, '0') + "1234567", 0x1.34a44ap10f),  // 1234.5670166015625
    reads("0.000001E44", 1e38f),
};

// The two ends differ: too large a value is no number, too small a one reads as zero. The largest
// float is 2^128 - 2^104, so the bound is 2^128 - 2^103, ending in 448; that tie would round up to
// 2^128 and is rejected, while 447.99999999999 still gives the largest float. A zero stays zero
// under a huge exponent, and the exponents of eleven digits do not fit a 32-bit integer.
const DecimalInputCase range_cases[] = {
    // The overflow bound lies halfway between the largest value and 2^128.
    reads("340282346638528859811704183484516925440.", largest),
    reads("340282356779733661637539395458142568447.", largest),
    reads("340282356779733661637539395458142568447.99999999999", largest),
    reads("-340282356779733661637539395458142568447.", -largest),
    reads("340282356779733661637539395458142568447999", largest),
    reads("3.4028235E38", largest),
    rejected("340282356779733661637539395458142568448."),
    rejected("340282356779733661637539395458142568448.00000000001"),
    rejected("-340282356779733661637539395458142568448."),
    rejected("340282356779733661637539395458142568448000"),
    rejected("3.4028236e38"),
    rejected("1.e39"),
    rejected("-1.e39"),
    rejected("1" + zeros_250 + zeros_250 + "."),
    rejected("1.e99999999999"),
    reads("1.e-99999999999", 0.0f),
    reads("0.0E999999", 0.0f),
    reads("-0.0E999999", -0.0f),
    // Below the smallest normal value: the nearest subnormal, or zero.
    reads("1.1754943508222875079687365372222456778186655567720875"
          "215087517062784172594547271728515625E-38",
          std::bit_cast<float>(std::uint32_t{0x00800000})),
    reads("1.e-40", std::bit_cast<float>(std::uint32_t{71362})),
    reads("1.40129846432481707092372958328991613128026194187651577175706828"
          "388979108268586060148663818836212158203125E-45",
          least_subnormal),
    reads("1.4e-45", least_subnormal),
    reads("7.1e-46", least_subnormal),
    reads("7.0e-46", 0.0f),
    // Exactly half the least subnormal goes to the even neighbour, zero;
    // three halves go to two least subnormals.
    reads("7.00649232162408535461864791644958065640130970938257885878534141"
          "944895541342930300743319094181060791015625E-46",
          0.0f),
    reads("7.00649232162408535461864791644958065640130970938257885878534141"
          "9448955413429303007433190941810607910156250001E-46",
          least_subnormal),
    reads("2.10194769648722560638559437493487419692039291281477365763560242"
          "5834686624028790902229957282543182373046875E-45",
          std::bit_cast<float>(std::uint32_t{2})),
    reads("-1.e-40", -std::bit_cast<float>(std::uint32_t{71362})),
};

// The three tables share one test body, and the first argument only prefixes the test names. Names
// end in the row's index, so a row inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(CoordinateField, DecimalInput, testing::ValuesIn(coordinate_field_cases));
INSTANTIATE_TEST_SUITE_P(Rounding, DecimalInput, testing::ValuesIn(rounding_cases));
INSTANTIATE_TEST_SUITE_P(Range, DecimalInput, testing::ValuesIn(range_cases));

}  // namespace
