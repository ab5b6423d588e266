// The record layouts that talvex reads and writes.
#pragma once

#include "records/layout.hpp"

namespace talvex {

using namespace records;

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
    decimal(8, 3),  // 31-38  x
    decimal(8, 3),  // 39-46  y
    decimal(8, 3),  // 47-54  z
};

// Coordinate list: one atom record per kept atom, after a blank title line.
inline constexpr Field atom_record[] = {
    decimal(10, 5),  //  1-10  x
    decimal(10, 5),  // 11-20  y
    decimal(10, 5),  // 21-30  z
    skip(15),        // 31-45
    integer(5),      // 46-50  residue number
    skip(15),        // 51-65
    text(4),         // 66-69  residue name
    skip(6),         // 70-75
    text(4),         // 76-79  atom name
};

// Sequence list: one line per residue.
inline constexpr Field sequence_line[] = {
    integer(4),  //  1-4   running residue index  NSEQ
    skip(1),     //  5
    integer(4),  //  6-9   residue number         IRES
    skip(1),     // 10
    text(4),     // 11-14  residue name           C
};

}  // namespace talvex
