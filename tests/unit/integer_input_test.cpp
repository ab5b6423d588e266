// Integer input fields: blanks ignored anywhere, one leading sign, an empty
// field is 0, anything else or a value beyond 32 bits holds no number.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>

#include "records/numeric_fields.hpp"

namespace {

struct IntegerInputCase {
    std::string_view text;
    std::optional<std::int32_t> value;  // empty: no number
};

std::ostream& operator<<(std::ostream& out, const IntegerInputCase& c) {
    out << '"';
    for (char ch : c.text) {
        if (ch == '\t')
            out << "\\t";
        else
            out << ch;
    }
    return out << '"';
}

class IntegerInput : public testing::TestWithParam<IntegerInputCase> {};

TEST_P(IntegerInput, GivesValueOrNoNumber) {
    const IntegerInputCase& c = GetParam();
    constexpr std::int32_t untouched = -31337;
    std::int32_t value = untouched;
    const bool ok = records::read_integer(c.text, value);
    if (c.value) {
        ASSERT_TRUE(ok);
        EXPECT_EQ(value, *c.value);
    } else {
        EXPECT_FALSE(ok) << "read " << value;
        EXPECT_EQ(value, untouched);
    }
}

constexpr std::nullopt_t no_number = std::nullopt;

// Width 5: serial numbers, residue numbers and region bounds.
const IntegerInputCase width_five_cases[] = {
    {"   42", 42},
    {"42   ", 42},
    {" 4 2 ", 42},
    {"00001", 1},
    {"   -7", -7},
    {"-   7", -7},
    {"+  12", 12},
    {"-9999", -9999},
    {"99999", 99999},
    {"     ", 0},
    {"    -", 0},
    {"  +  ", 0},
    {"", 0},
    {"12-3 ", no_number},
    {"  1.0", no_number},
    {"  --5", no_number},
    {"  +-5", no_number},
    {"1e2  ", no_number},
    {"\t   5", no_number},
    {"  5\t ", no_number},
    {" 1 2x", no_number},
    {"_1   ", no_number},
    {"  ***", no_number},
    {"1,2  ", no_number},  // a field extent never holds a comma
};

// Wider extents reach the ends of the 32-bit range.
const IntegerInputCase range_cases[] = {
    {"2147483647", 2147483647},
    {"-2147483648", -2147483647 - 1},
    {"+2147483647", 2147483647},
    {"00000000000000000000000000000007", 7},
    {"2147483648", no_number},
    {"-2147483649", no_number},
    {"99999999999", no_number},
    {"99999999999999999999999999", no_number},
};

INSTANTIATE_TEST_SUITE_P(WidthFive, IntegerInput, testing::ValuesIn(width_five_cases));
INSTANTIATE_TEST_SUITE_P(Range, IntegerInput, testing::ValuesIn(range_cases));

}  // namespace
