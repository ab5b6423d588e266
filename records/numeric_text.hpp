// Pieces of the text of integer and decimal output fields, shared by their
// writers; not for use beyond them.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>

namespace records::numeric_text {

inline void fill_asterisks(char* out, int width) { std::memset(out, '*', static_cast<std::size_t>(width)); }

// "00" to "99": digits are written two at a time.
inline constexpr auto digit_pairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Writes the digits of `units` right-aligned to end at `p`, two at a time
// from the last, by repeated division by 100; 0 has one digit. Returns where
// they begin, or nullptr when they do not fit after `out`.
template <typename Unsigned>
[[gnu::always_inline]] inline char* write_digits_back(char* out, char* p, Unsigned units) {
    while (units >= 100) {
        if (p - out < 2) return nullptr;
        p -= 2;
        std::memcpy(p, &digit_pairs[2 * (units % 100)], 2);
        units /= 100;
    }
    if (units >= 10) {
        if (p - out < 2) return nullptr;
        p -= 2;
        std::memcpy(p, &digit_pairs[2 * units], 2);
    } else {
        if (p == out) return nullptr;
        *--p = static_cast<char>('0' + units);
    }
    return p;
}

}  // namespace records::numeric_text
