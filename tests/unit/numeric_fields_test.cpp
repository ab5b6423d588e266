/*
 * Checks that write_integer right-aligns a zero in four columns, with blanks overwriting the '?'
 * filler in front.
 */
#include <gtest/gtest.h>

#include <string>

#include "records/numeric_fields.hpp"

namespace {

std::string integer_text(std::int32_t value, int width) {
    std::string out(static_cast<std::size_t>(width), '?');
    records::write_integer(out.data(), value, width);
    return out;
}

TEST(IntegerOutput, ZeroWidthFour) { EXPECT_EQ(integer_text(0, 4), "   0"); }

}  // namespace
