// Copying and blanking the few columns of one field, for every field kind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace records {

// Copies of the few bytes of one field. Overlapping moves cover any length
// up to 16 without a call.
[[gnu::always_inline]] inline void copy_bytes(char* to, const char* from, std::size_t n) {
    if (n >= 8 && n <= 16) {
        std::uint64_t head, tail;
        std::memcpy(&head, from, 8);
        std::memcpy(&tail, from + n - 8, 8);
        std::memcpy(to, &head, 8);
        std::memcpy(to + n - 8, &tail, 8);
    } else if (n >= 4 && n < 8) {
        std::uint32_t head, tail;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + n - 4, 4);
        std::memcpy(to, &head, 4);
        std::memcpy(to + n - 4, &tail, 4);
    } else if (n > 0 && n < 4) {
        const char first = from[0], middle = from[n / 2], last = from[n - 1];
        to[0] = first;
        to[n / 2] = middle;
        to[n - 1] = last;
    } else if (n > 16) {
        std::memcpy(to, from, n);
    }
}

// Blanks by the same overlapping moves, stored straight from constants
// rather than copied from a row of blanks in memory.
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
