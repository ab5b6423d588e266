// Integer input texts of 16 to 32 digits: beyond 18 digits the digits no
// longer stay well inside a 64-bit integer, and 20 digits can wrap it, so
// 2^64 + 42 must not read as 42. Leading zeros count as digits but not
// towards the value.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <string>

#include "records/numeric_fields.hpp"

namespace {

using u128 = unsigned __int128;

struct WideInteger {
    std::string text;
    std::optional<std::int32_t> value;  // empty: no number
};

std::ostream& operator<<(std::ostream& out, const WideInteger& c) { return out << '"' << c.text << '"'; }

::testing::AssertionResult reads_as(const WideInteger& c) {
    constexpr std::int32_t untouched = -31337;
    std::int32_t value = untouched;
    const bool ok = records::read_integer(c.text, value);
    if (c.value && !ok) return ::testing::AssertionFailure() << c << ": no number, expected " << *c.value;
    if (c.value && value != *c.value) return ::testing::AssertionFailure() << c << ": read " << value;
    if (!c.value && ok) return ::testing::AssertionFailure() << c << ": read " << value << ", expected no number";
    if (!c.value && value != untouched) return ::testing::AssertionFailure() << c << ": value changed";
    return ::testing::AssertionSuccess();
}

class IntegerInputWide : public testing::TestWithParam<WideInteger> {};

TEST_P(IntegerInputWide, GivesValueOrNoNumber) { EXPECT_TRUE(reads_as(GetParam())); }

constexpr std::nullopt_t no_number = std::nullopt;

const WideInteger wide_cases[] = {
    {"999999999999999999", no_number},      // 18 digits
    {"9223372036854775807", no_number},     // 2^63 - 1
    {"9223372036854775808", no_number},     // 2^63, negative in a signed 64-bit integer
    {"9223372036854775850", no_number},
    {"-9223372036854775808", no_number},
    {"9999999999999999999", no_number},     // the most that 19 digits hold
    {"18446744073709551615", no_number},    // 2^64 - 1
    {"18446744073709551616", no_number},    // 2^64, which wraps to 0
    {"18446744073709551658", no_number},    // wraps to 42
    {"-18446744073709551658", no_number},
    {"  18446744073709551658 ", no_number},
    {"-18446744071562067968", no_number},   // 2^64 - 2^31
    {"-18446744075857035264", no_number},   // 2^64 + 2^31, wraps to 2^31: -2^31 is in range
    {"18446744073709551616000", no_number},
    {"36893488147419103274", no_number},    // 2^65 + 42
    {"0000000000000000042", 42},            // 19 digits with zeros
    {"00000000000000000042", 42},           // 20
    {"-00000000000000000042", -42},
    {" 000000000000002147483647", 2147483647},
    {"-000000000000002147483648", -2147483647 - 1},
    {"000000000000002147483648", no_number},
    {"0000000000000000000000000000000", 0},
};

INSTANTIATE_TEST_SUITE_P(Table, IntegerInputWide, testing::ValuesIn(wide_cases));

// Random texts of blanks, an optional sign, leading zeros and 1 to 22 more
// digits, against the value of the digits in a 128-bit integer, which 22
// digits cannot overflow.
TEST(IntegerInputSweep, ManyDigits) {
    std::mt19937_64 random(31);
    int failures = 0;
    for (int round = 0; round < 50000 && failures < 10; ++round) {
        std::string text(random() % 3, ' ');
        const int sign = static_cast<int>(random() % 3);
        if (sign != 0) text += sign == 1 ? '-' : '+';
        text.append(random() % 4 == 0 ? random() % 12 : 0, '0');
        // The digits: near 2^31, 2^63 or 2^64 now and then, else any.
        u128 magnitude = 0;
        switch (random() % 4) {
            case 0: magnitude = (u128{1} << 31) - 50 + random() % 100; break;
            case 1: magnitude = (u128{1} << 63) - 50 + random() % 100; break;
            case 2: magnitude = (u128{1} << 64) * (1 + random() % 3) + random() % 100; break;
            default: {
                const int digits = 1 + static_cast<int>(random() % 22);
                for (int i = 0; i < digits; ++i) magnitude = magnitude * 10 + random() % 10;
            }
        }
        std::string digits;
        do {
            digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
            magnitude /= 10;
        } while (magnitude != 0);
        text += digits;
        text.append(random() % 3, ' ');

        __int128 value = 0;
        for (char c : digits) value = value * 10 + (c - '0');
        if (sign == 1) value = -value;
        WideInteger c{text, no_number};
        if (value >= INT32_MIN && value <= INT32_MAX) c.value = static_cast<std::int32_t>(value);
        if (!reads_as(c)) {
            ADD_FAILURE() << reads_as(c).message();
            ++failures;
        }
    }
}

}  // namespace
