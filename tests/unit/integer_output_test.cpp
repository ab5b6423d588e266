// Integer output fields: right-aligned digits, a minus sign only for negative
// values, asterisks across the whole field when sign and digits do not fit.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "records/numeric_fields.hpp"

namespace {

struct IntegerOutputCase {
    std::int32_t value;
    int width;
    const char* text;
};

std::ostream& operator<<(std::ostream& out, const IntegerOutputCase& c) {
    return out << c.value << " in width " << c.width;
}

std::string integer_text(std::int32_t value, int width) {
    // Guard columns on both sides catch a write outside the field.
    std::string out(static_cast<std::size_t>(width) + 2, '#');
    records::write_integer(out.data() + 1, value, width);
    EXPECT_EQ(out.front(), '#');
    EXPECT_EQ(out.back(), '#');
    return out.substr(1, static_cast<std::size_t>(width));
}

class IntegerOutput : public testing::TestWithParam<IntegerOutputCase> {};

TEST_P(IntegerOutput, WritesExactColumns) {
    const IntegerOutputCase& c = GetParam();
    EXPECT_EQ(integer_text(c.value, c.width), c.text);
}

const IntegerOutputCase integer_output_cases[] = {
    {0, 4, "   0"},
    {-7, 4, "  -7"},
    {-999, 4, "-999"},
    {-1000, 4, "****"},
    {9999, 4, "9999"},
    {10000, 4, "****"},
    {99999, 5, "99999"},
    {-9999, 5, "-9999"},
    {100000, 5, "*****"},
    {-10000, 5, "*****"},
    {-99999, 6, "-99999"},
    {999999, 6, "999999"},
    {0, 8, "       0"},
    {-9999999, 8, "-9999999"},
    {99999999, 8, "99999999"},
    {-2147483648, 8, "********"},
    {2147483647, 10, "2147483647"},
    {-2147483648, 11, "-2147483648"},
    {-2147483648, 10, "**********"},
    {1, 1, "1"},
    {-1, 1, "*"},
    // Fields narrower than four columns: every blank before the digits.
    {5, 2, " 5"},
    {5, 3, "  5"},
    {-5, 3, " -5"},
    {42, 3, " 42"},
};

INSTANTIATE_TEST_SUITE_P(Table, IntegerOutput, testing::ValuesIn(integer_output_cases));

}  // namespace
