// The fixed-size tables of a merisk run. Slots are numbered from 1 in the
// dialogue and from 0 here.
#pragma once

#include <array>
#include <cstdint>

namespace merisk {

using Text4 = std::array<char, 4>;
inline constexpr Text4 blank_name = {' ', ' ', ' ', ' '};

// Each table's size is named M... and its count N... (MREG and NREG, MEX and
// NEX). The size is one slot more than the table accepts: the slot after the
// last entry takes the line that ends the list.

// Residue number regions in the order typed; at most MREG - 1 are accepted.
struct RegionTable {
    static constexpr std::int32_t MREG = 20;
    std::array<std::array<std::int32_t, 2>, MREG> IREG{};  // first and last bound, inclusive
    std::array<char, MREG> IDENT{};                        // identifier of each region
    std::int32_t NREG = 0;                                 // regions accepted
};

// Exceptional radii in the order typed; at most MEX - 1 are accepted.
struct ExceptionalRadii {
    static constexpr std::int32_t MEX = 30;
    std::array<Text4, MEX> EXRES{};   // residue name; four blanks match every residue
    std::array<Text4, MEX> EXATOM{};  // atom name
    std::array<float, MEX> EXRAD{};   // radius
    std::int32_t NEX = 0;             // exceptional radii accepted
};

// The standard radius table, searched by the atom name's first letter.
inline constexpr std::array<char, 8> ATYP = {'C', 'N', 'O', 'S', 'P', 'M', 'I', ' '};
inline constexpr std::array<float, 8> RADII = {1.9f, 1.7f, 1.4f, 1.8f, 1.8f, 1.7f, 2.0f, 0.0f};

}  // namespace merisk
