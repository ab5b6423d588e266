// A text read with one decimal field and written with another shows the
// digits of the stored single-precision value.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "records/numeric_fields.hpp"

namespace {

struct TransferCase {
    std::string_view text;
    int read_decimals;  // the read field's width is the text's length
    int write_width;
    int write_decimals;
    const char* written;
};

std::ostream& operator<<(std::ostream& out, const TransferCase& c) {
    return out << '"' << c.text << "\" read with " << c.read_decimals << " decimals";
}

std::string written_text(float value, int width, int decimals) {
    std::string out(static_cast<std::size_t>(width), '#');
    records::write_decimal(out.data(), value, width, decimals);
    return out;
}

class DecimalTransfer : public testing::TestWithParam<TransferCase> {};

TEST_P(DecimalTransfer, WritesDigitsOfStoredValue) {
    const TransferCase& c = GetParam();
    float value = 0;
    ASSERT_TRUE(records::read_decimal(c.text, c.read_decimals, value));
    EXPECT_EQ(written_text(value, c.write_width, c.write_decimals), c.written);
}

const TransferCase transfer_cases[] = {
    {"1234.567", 3, 10, 5, "1234.56702"},
    {"  12.345", 3, 10, 5, "  12.34500"},
    {"-999.999", 3, 10, 5, "-999.99902"},
    {"12345678", 3, 10, 5, "**********"},
    {"     185", 3, 10, 5, "   0.18500"},
    {"       185", 5, 10, 5, "   0.00185"},
    {"    1.8   ", 5, 8, 4, "  1.8000"},
    {"   1.03125", 5, 8, 4, "  1.0312"},
    {"  1.5+2 ", 3, 10, 5, " 150.00000"},
    {"      1e2 ", 5, 10, 5, "   0.00100"},
    {"   nan  ", 3, 10, 5, "       NaN"},
    {"  -0    ", 3, 10, 5, "   0.00000"},
    {"  -inf  ", 3, 8, 4, "    -Inf"},
};

INSTANTIATE_TEST_SUITE_P(Table, DecimalTransfer, testing::ValuesIn(transfer_cases));

// Writing with width 10 and 5 decimals, reading that back and writing again
// gives the same ten characters, over values spread through the field's range.
TEST(DecimalRoundTrip, WidthTenFiveDecimalsIsStable) {
    for (const float sign : {1.0f, -1.0f}) {
        const float limit = sign > 0 ? 10000.0f : 1000.0f;
        for (std::uint32_t pattern = 0;; pattern += 4099) {
            const float value = sign * std::bit_cast<float>(pattern);
            if (!(std::fabs(value) < limit)) break;
            const std::string first = written_text(value, 10, 5);
            float back = 0;
            ASSERT_TRUE(records::read_decimal(first, 5, back)) << first;
            ASSERT_EQ(written_text(back, 10, 5), first) << "bits 0x" << std::hex << pattern;
        }
    }
}

}  // namespace
