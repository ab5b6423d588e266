// The record layouts that talvex reads and writes, but for the coordinate
// list's (talvex/coordinate_list.hpp).
#pragma once

#include "records/layout.hpp"

namespace talvex {

using records::Field, records::decimal, records::integer, records::literal, records::skip, records::text;

// File numbers that failure reports show.
namespace unit {
inline constexpr int pdb_file = 1;
inline constexpr int coordinate_list = 2;
inline constexpr int sequence_list = 4;
inline constexpr int answers = 5;
inline constexpr int questions = 6;
inline constexpr int parse = -5;
}  // namespace unit

inline constexpr const char* parse_name = "Internal Formatted Read";

inline constexpr Field first_question[] = {literal(" INPUT FILE NAME? ")};
inline constexpr Field second_question[] = {literal(" OUTPUT FILE NAME? ")};
inline constexpr Field third_question[] = {literal(" OUTPUT SEQUENCE FILE NAME? ")};
static_assert(records::record_length(first_question) == 18);
static_assert(records::record_length(second_question) == 19);
static_assert(records::record_length(third_question) == 28);

// One PDB line as it is read from the file: its first 100 columns.
inline constexpr int buffer_width = 100;
inline constexpr Field pdb_line[] = {text(buffer_width)};

// A selected ATOM or HETATM line, parsed from the buffer.
inline constexpr Field pdb_atom[] = {
    text(4),        //  1-4   record name          A
    skip(2),        //  5-6
    integer(5),     //  7-11  atom serial number   ISER
    skip(1),        // 12
    text(4),        // 13-16  atom name            B
    skip(1),        // 17     alternate location
    text(4),        // 18-21  residue name         C
    skip(1),        // 22     chain identifier
    integer(4),     // 23-26  residue number       IRES
    skip(4),        // 27-30  insertion code
    decimal(8, 3),  // 31-38  x                    X
    decimal(8, 3),  // 39-46  y
    decimal(8, 3),  // 47-54  z
};
static_assert(records::columns_read(pdb_atom) == 54, "the parse never looks beyond column 54");

// Sequence list: one line per residue.
inline constexpr Field sequence_line[] = {
    integer(4),  //  1-4   running residue index  NSEQ
    skip(1),     //  5
    integer(4),  //  6-9   residue number         IRES
    skip(1),     // 10
    text(4),     // 11-14  residue name           C
};
static_assert(records::record_length(sequence_line) == 14);

}  // namespace talvex
