// Blanking the columns of a number field before its text is written from
// the right.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace records {

// Blanks over the few columns of one field: overlapping moves cover any
// length up to 16 without a call, stored straight from constants rather than
// copied from a row of blanks in memory.
[[gnu::always_inline]] inline void fill_blanks(char* to, std::size_t n) {
    constexpr std::uint64_t eight_blanks = 0x2020202020202020;
    constexpr std::uint32_t four_blanks = 0x20202020;
    if (n >= 8 && n <= 16) {
        std::memcpy(to, &eight_blanks, 8);
        std::memcpy(to + n - 8, &eight_blanks, 8);
    } else if (n >= 4 && n < 8) {
        std::memcpy(to, &four_blanks, 4);
        std::memcpy(to + n - 4, &four_blanks, 4);
    } else if (n > 0 && n < 4) {
        to[0] = ' ';
        to[n / 2] = ' ';
        to[n - 1] = ' ';
    } else if (n > 16) {
        std::memset(to, ' ', n);
    }
}

}  // namespace records
