// The record layouts and dialogue texts of merisk, but for the coordinate
// list's (talvex/coordinate_list.hpp).
#pragma once

#include <array>

#include "records/layout.hpp"

namespace merisk {

using records::Field, records::decimal, records::integer, records::literal, records::record_end, records::skip,
    records::text;

// File numbers that failure reports show.
namespace unit {
inline constexpr int coordinate_list = 1;
inline constexpr int radius_list = 2;
inline constexpr int answers = -4;        // standard input: the file-name answers
inline constexpr int typed_lists = 5;     // standard input: region and exceptional-radius lines
inline constexpr int dialogue = -1;       // standard output: questions, instructions, prompts
inline constexpr int listing = 6;         // standard output: echoes, messages, count line
}  // namespace unit

// Exit status of the stops that refuse the input or leave the radius list short.
inline constexpr int refused_status = 1;

// Dialogue texts, each shown as a list-style line.
inline constexpr const char* first_question = " Please Enter Input File Name: ";
inline constexpr const char* second_question = " Please Enter Output File Name: ";
inline constexpr const char* region_instructions[] = {
    " Give residue regions as 5-digit numbers",
    " separated by space",
    "      Then a blank line to finish: ",
    "      eg.   00001 00005   <LF>",
    "            00008 00010  <LF><LF>",
};
inline constexpr const char* exceptional_prompts[] = {
    "Give exceptional residue info: res, atom, rad ",
    "Then blank line to finish:",
};
inline constexpr const char* no_regions_text = " !!!! No regions !!!!";

// Region line: first bound, last bound, identifier.
inline constexpr Field region_line[] = {
    integer(5),  //  1-5   first bound
    skip(1),     //  6
    integer(5),  //  7-11  last bound
    skip(1),     // 12
    text(1),     // 13     identifier
};
static_assert(records::columns_read(region_line) == 13);

// Exceptional-radius line: residue name, atom name, radius.
inline constexpr Field exceptional_line[] = {
    text(4),          //  1-4   residue name
    skip(2),          //  5-6
    text(4),          //  7-10  atom name
    decimal(10, 5),   // 11-20  radius
};
static_assert(records::columns_read(exceptional_line) == 20);

// Radius list: one record per atom in a region.
inline constexpr Field radius_record[] = {
    skip(2),          //  1-2
    integer(5),       //  3-7   running number  NOUT
    skip(1),          //  8
    text(4),          //  9-12  atom name
    text(4),          // 13-16  residue name, column 16 the region identifier
    integer(5),       // 17-21  residue number
    skip(3),          // 22-24
    decimal(10, 5),   // 25-34  x
    decimal(10, 5),   // 35-44  y
    decimal(10, 5),   // 45-54  z
    skip(4),          // 55-58
    decimal(8, 4),    // 59-66  radius
};
static_assert(records::record_length(radius_record) == 66);

inline constexpr Field count_line[] = {
    integer(8),                // 1-8   NOUT
    literal(" atoms output"),  // 9-21
};
static_assert(records::record_length(count_line) == 21);

inline constexpr Field too_many_message[] = {
    record_end(), record_end(),
    literal(" !!!! Too many input controls !!!!"),
    record_end(), record_end(),
};

inline constexpr Field unknown_atom_message[] = {
    record_end(), record_end(),
    literal(" !!!! Unknown atom type :"),  //  1-25
    text(4),                               // 26-29  residue name
    integer(6),                            // 30-35  residue number
    skip(2),                               // 36-37
    text(4),                               // 38-41  atom name
    record_end(),
};

// Echo of the region table.
inline constexpr Field region_echo_head[] = {
    record_end(),
    literal(" Residue number regions and identifier:"),
    record_end(),
};
inline constexpr Field region_echo_row[] = {
    skip(11),    //  1-11
    integer(6),  // 12-17  first bound
    integer(6),  // 18-23  last bound
    skip(1),     // 24
    text(1),     // 25     identifier
};
static_assert(records::record_length(region_echo_row) == 25);
inline constexpr std::array<Field, 0> empty_line{};  // a lone line feed

// Echo of the exceptional-radius table.
inline constexpr Field exceptional_echo_head[] = {
    literal(" Exceptional radii"),
    record_end(),
    literal(" Residue  atom  radius"),
};
inline constexpr Field exceptional_echo_row[] = {
    skip(2),         //  1-2
    text(4),         //  3-6   residue name
    skip(4),         //  7-10
    text(4),         // 11-14  atom name
    decimal(10, 4),  // 15-24  radius
};
static_assert(records::record_length(exceptional_echo_row) == 24);

// Echo of the standard radius table: its letters, then its radii, each
// radius's point under its letter.
inline constexpr Field atom_type_echo[] = {
    literal(" Standard atom types:"),
    record_end(),
    record_end(),
    skip(15), text(1),  // 16
    skip(4), text(1),   // 21
    skip(4), text(1),   // 26
    skip(4), text(1),   // 31
    skip(4), text(1),   // 36
    skip(4), text(1),   // 41
    skip(4), text(1),   // 46
    skip(4), text(1),   // 51
};
static_assert(records::record_length(atom_type_echo) == 51);
inline constexpr Field standard_radius_echo[] = {
    record_end(),
    literal(" Radius(A)   "),         //  1-13
    decimal(4, 1), skip(1),           // 14-17
    decimal(4, 1), skip(1),           // 19-22
    decimal(4, 1), skip(1),           // 24-27
    decimal(4, 1), skip(1),           // 29-32
    decimal(4, 1), skip(1),           // 34-37
    decimal(4, 1), skip(1),           // 39-42
    decimal(4, 1), skip(1),           // 44-47
    decimal(4, 1), skip(1),           // 49-52
};
static_assert(records::record_length(standard_radius_echo) == 52);

// Echo of the coordinate list's title: always 291 columns.
inline constexpr Field title_echo[] = {
    record_end(),
    literal(" Title from input coordinate file: "),  //  1-35
    text(256),                                     // 36-291
};
static_assert(records::record_length(title_echo) == 291);

}  // namespace merisk
