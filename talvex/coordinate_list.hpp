// The coordinate list: the one file that joins the two programs. talvex
// writes it and merisk reads it, both by the layouts declared here.
#pragma once

#include "records/layout.hpp"

namespace coordinate_list {

using records::Field, records::decimal, records::integer, records::skip, records::text;

// The title line. talvex writes a list-style line with nothing in it, a
// single blank; merisk reads the first line, whatever it holds, as 256
// columns of text.
inline constexpr int title_width = 256;
inline constexpr Field title_line[] = {text(title_width)};

// One atom record per kept atom, in the order of the PDB file.
inline constexpr Field atom_record[] = {
    decimal(10, 5),  //  1-10  x
    decimal(10, 5),  // 11-20  y
    decimal(10, 5),  // 21-30  z
    skip(15),        // 31-45
    integer(5),      // 46-50  residue number
    skip(15),        // 51-65
    text(4),         // 66-69  residue name
    skip(6),         // 70-75
    text(4),         // 76-79  atom name, moved left
};
static_assert(records::record_length(atom_record) == 79, "talvex writes 79 columns");
static_assert(records::columns_read(atom_record) == 79, "merisk reads the 79 columns that talvex writes");

}  // namespace coordinate_list
