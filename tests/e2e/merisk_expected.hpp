// What a user of merisk sees and gets, one named text at a time: the
// questions, the instruction lines, the prompts, each echo and the stops,
// plus writers of the two fixed-column lists used as fixtures. Each merisk
// case builds its expected standard output from these texts and states only
// what differs.
#pragma once

#include <string>
#include <vector>

#include "talvex_expected.hpp"

namespace e2e::merisk_expected {

// The two file-name answers every case gives.
inline const std::string answers = "coords\nradii\n";
// The title line that talvex writes into every coordinate list.
using talvex_expected::coordinate_title;

inline const std::string first_question = "  Please Enter Input File Name: \n";
inline const std::string second_question = "  Please Enter Output File Name: \n";
inline const std::string questions = first_question + second_question;

inline const std::string region_instructions =
    "  Give residue regions as 5-digit numbers\n"
    "  separated by space\n"
    "       Then a blank line to finish: \n"
    "       eg.   00001 00005   <LF>\n"
    "             00008 00010  <LF><LF>\n";

inline const std::string exceptional_prompts =
    " Give exceptional residue info: res, atom, rad \n"
    " Then blank line to finish:\n";

inline const std::string too_many_stop = "\n\n !!!! Too many input controls !!!!\n\n\n";
inline const std::string no_regions_stop = " !!!! No regions !!!!\n";

// Each row is written out by the case, e.g. "                1     5 A".
inline std::string region_echo(const std::vector<std::string>& rows) {
    std::string text = "\n Residue number regions and identifier:\n\n";
    for (const auto& row : rows) text += row + "\n";
    return text + "\n";
}

// Each row is written out by the case, e.g. "  CYS     SG      1.8000".
inline std::string exceptional_echo(const std::vector<std::string>& rows) {
    std::string text = " Exceptional radii\n Residue  atom  radius\n";
    for (const auto& row : rows) text += row + "\n";
    return rows.empty() ? text : text + "\n";
}

inline const std::string standard_table_echo =
    " Standard atom types:\n"
    "\n"
    "               C    N    O    S    P    M    I     \n"
    "\n"
    " Radius(A)    1.9  1.7  1.4  1.8  1.8  1.7  2.0  0.0\n";

inline std::string title_echo(const std::string& title256) {
    return "\n Title from input coordinate file: " + title256 + "\n";
}
inline const std::string blank_title_echo = title_echo(std::string(256, ' '));

// Standard output from the first question to the end of the region echo.
inline std::string through_region_echo(const std::vector<std::string>& region_rows) {
    return questions + region_instructions + region_echo(region_rows);
}

// Standard output from the first question to the title echo, the point
// where the atom loop begins.
inline std::string through_title(const std::vector<std::string>& region_rows,
                                 const std::vector<std::string>& exceptional_rows,
                                 const std::string& title = blank_title_echo) {
    return through_region_echo(region_rows) + exceptional_prompts + exceptional_echo(exceptional_rows) +
           standard_table_echo + title;
}

inline std::string right(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}
inline std::string left(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// The coordinates every fixture atom carries unless a case says otherwise;
// merisk must pass them through digit for digit.
inline const std::string coordinates = "  12.34500  -3.20000   0.50000";

// One atom record of a coordinate list, as talvex writes it: `xyz` holds
// the three coordinate fields, 30 columns; the residue number is set right
// in its field, the residue and atom names left in theirs.
inline std::string atom_record(const std::string& residue_number, const std::string& residue,
                               const std::string& atom, const std::string& xyz = coordinates) {
    return talvex_expected::coordinate_record(xyz.substr(0, 10), xyz.substr(10, 10), xyz.substr(20),
                                              right(residue_number, 5), left(residue, 4), left(atom, 4));
}

// One line of the radius list, 66 columns. `residue` holds all four
// characters written, the identifier in the fourth; `radius` all eight.
inline std::string radius_line(const std::string& number, const std::string& atom, const std::string& residue,
                               const std::string& residue_number, const std::string& radius,
                               const std::string& xyz = coordinates) {
    return "  " + right(number, 5) + " " + left(atom, 4) + residue + right(residue_number, 5) + "   " + xyz +
           "    " + radius + "\n";
}

}  // namespace e2e::merisk_expected
