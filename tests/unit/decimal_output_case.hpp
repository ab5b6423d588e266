// A decimal output case, and the text that write_decimal gives for it, with
// a check that it writes exactly its width and not a column more.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "records/numeric_fields.hpp"

struct DecimalOutputCase {
    float value;
    int width;
    int decimals;
    const char* text;
};

inline std::ostream& operator<<(std::ostream& out, const DecimalOutputCase& c) {
    return out << std::hexfloat << c.value << std::defaultfloat << " in width " << c.width << " with "
               << c.decimals << " decimals";
}

inline std::string decimal_text(float value, int width, int decimals) {
    std::string out(static_cast<std::size_t>(width) + 2, '#');
    records::write_decimal(out.data() + 1, value, width, decimals);
    EXPECT_EQ(out.front(), '#');
    EXPECT_EQ(out.back(), '#');
    return out.substr(1, static_cast<std::size_t>(width));
}
