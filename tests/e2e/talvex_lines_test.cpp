// talvex: which PDB lines it takes, and how it reads their bytes.
#include "cases.hpp"
#include "talvex_expected.hpp"

namespace e2e {
namespace {

using namespace talvex_expected;

const std::vector<Case> talvex_line_cases = {
    {
        // Only "ATOM" in columns 1-4 or "HETATM" in columns 1-6 select a
        // line, by exact upper-case compare.
        .name = "selection_by_record_name",
        .program = "talvex",
        .before = {{"in.pdb",
                    "HEADER    SELECTION\n" +
                        pdb_line({.record = "ATOMIC", .number = "   1"}) +
                        pdb_line({.record = "ATOM12", .number = "   2"}) +
                        pdb_line({.record = "atom  ", .number = "   3"}) +
                        pdb_line({.record = "Atom  ", .number = "   4"}) +
                        pdb_line({.record = "HETATX", .number = "   5"}) +
                        pdb_line({.record = "HETAT ", .number = "   6"}) +
                        pdb_line({.record = " ATOM ", .number = "   7"}) +
                        pdb_line({.record = "HETATM", .number = "   8"}) +
                        "TER       9      ALA A   8\nMODEL        1\nENDMDL\nEND\n"}},
        .input = answers,
        .out = questions,
        .made = {{"coords", " \n" + at_default("    1", "ALA ", "CA  ") + at_default("    2", "ALA ", "CA  ") +
                                at_default("    8", "ALA ", "CA  ")},
                 {"seq", sequence_line("   1", "   1", "ALA ") + sequence_line("   2", "   2", "ALA ") +
                             sequence_line("   3", "   8", "ALA ")}},
    },
    {
        // Missing columns read as blanks and blank numbers as 0.
        .name = "line_of_only_atom",
        .program = "talvex",
        .before = {{"in.pdb", "ATOM\n"}},
        .input = answers,
        .out = questions,
        .made = {{"coords", " \n" + coordinate_record("   0.00000", "   0.00000", "   0.00000", "    0", "    ", "    ")},
                 {"seq", "   1    0     \n"}},
    },
    {
        // Past column 100 nothing is kept, and a long line is still one line.
        .name = "lines_over_100_columns",
        .program = "talvex",
        .before = {{"in.pdb", pdb_line({.number = "   1"}).substr(0, 66) + blanks(34) + "ATOM  junk 1.5 x y z" +
                                  std::string(300, 'Q') + "\n" + pdb_line({.name = " N  ", .number = "   2"})}},
        .input = answers,
        .out = questions,
        .made = {{"coords", " \n" + at_default("    1", "ALA ", "CA  ") + at_default("    2", "ALA ", "N   ")},
                 {"seq", sequence_line("   1", "   1", "ALA ") + sequence_line("   2", "   2", "ALA ")}},
    },
    {
        .name = "no_atom_lines",
        .program = "talvex",
        .before = {{"in.pdb", "HEADER    NOTHING\nREMARK   1 NONE\nTER\nEND\n"}},
        .input = answers,
        .out = questions,
        .made = {{"coords", " \n"}, {"seq", ""}},
    },
    {
        .name = "empty_pdb_file",
        .program = "talvex",
        .before = {{"in.pdb", ""}},
        .input = answers,
        .out = questions,
        .made = {{"coords", " \n"}, {"seq", ""}},
    },
    {
        // The carriage return before each line feed is dropped: the short
        // line ends inside the residue name, which must read "GL  ".
        .name = "crlf_line_ends",
        .program = "talvex",
        .before = {{"in.pdb", "HEADER    CRLF\r\n" + pdb_line({}).substr(0, 80) + "\r\n" +
                                  "ATOM      2  N   GL\r\n" + "END\r\n"}},
        .input = answers,
        .out = questions,
        .made = {{"coords", " \n" + at_default("    1", "ALA ", "CA  ") +
                                coordinate_record("   0.00000", "   0.00000", "   0.00000", "    0", "GL  ", "N   ")},
                 {"seq", sequence_line("   1", "   1", "ALA ") + sequence_line("   2", "   0", "GL  ")}},
    },
    {
        // A second carriage return stays: column 21 of the residue name.
        .name = "two_carriage_returns",
        .program = "talvex",
        .before = {{"in.pdb", "ATOM      2  N   GLY\r\r\n"}},
        .input = answers,
        .out = questions,
        .made = {{"coords", " \n" + coordinate_record("   0.00000", "   0.00000", "   0.00000", "    0", "GLY\r", "N   ")},
                 {"seq", sequence_line("   1", "   0", "GLY\r")}},
    },
    {
        .name = "last_line_without_line_feed",
        .program = "talvex",
        .before = {{"in.pdb", pdb_line({}) + pdb_line({.name = " CB ", .number = "   2"}).substr(0, 54)}},
        .input = answers,
        .out = questions,
        .made = {{"coords", " \n" + at_default("    1", "ALA ", "CA  ") + at_default("    2", "ALA ", "CB  ")},
                 {"seq", sequence_line("   1", "   1", "ALA ") + sequence_line("   2", "   2", "ALA ")}},
    },
    {
        // A line of the single byte 26 (Control-Z) is the end of the file;
        // with CRLF line ends too.
        .name = "control_z_ends_the_loop",
        .program = "talvex",
        .before = {{"in.pdb", pdb_line({}) + "\x1a\r\n" + pdb_line({.number = "   2"})}},
        .input = answers,
        .out = questions,
        .made = {{"coords", " \n" + at_default("    1", "ALA ", "CA  ")}, {"seq", sequence_line("   1", "   1", "ALA ")}},
    },
    {
        // Control-Z with other bytes on its line is an ordinary line.
        .name = "control_z_inside_a_line",
        .program = "talvex",
        .before = {{"in.pdb", pdb_line({}) + "\x1a\x1a\n \x1a\n" + pdb_line({.number = "   2"})}},
        .input = answers,
        .out = questions,
        .made = {{"coords", " \n" + at_default("    1", "ALA ", "CA  ") + at_default("    2", "ALA ", "CA  ")},
                 {"seq", sequence_line("   1", "   1", "ALA ") + sequence_line("   2", "   2", "ALA ")}},
    },
    {
        // Each coordinate shows the digits of its stored single-precision
        // value; one too large for ten columns is asterisks, and no failure.
        .name = "coordinate_precision_and_overflow",
        .program = "talvex",
        .before = {{"in.pdb", pdb_line({.x = "1234.567", .y = " 128.001", .z = "-999.999"}) +
                                  pdb_line({.x = "  12.345", .y = "12345678", .z = "     185"}) +
                                  pdb_line({.x = "9999.999", .y = "  1.5+2 ", .z = "  -0    "})}},
        .input = answers,
        .out = questions,
        .made = {{"coords", " \n" + coordinate_record("1234.56702", " 128.00101", "-999.99902", "    1", "ALA ", "CA  ") +
                                coordinate_record("  12.34500", "**********", "   0.18500", "    1", "ALA ", "CA  ") +
                                coordinate_record("9999.99902", " 150.00000", "   0.00000", "    1", "ALA ", "CA  ")},
                 {"seq", sequence_line("   1", "   1", "ALA ")}},
    },
    {
        // Blank serial numbers and blanks inside numbers are no fault.
        .name = "blank_and_spread_numbers",
        .program = "talvex",
        .before = {{"in.pdb", pdb_line({.serial = "     ", .number = " 4 2", .x = " 1 . 5  "})}},
        .input = answers,
        .out = questions,
        .made = {{"coords", " \n" + coordinate_record("   1.50000", "   2.00000", "   3.00000", "   42", "ALA ", "CA  ")},
                 {"seq", sequence_line("   1", "  42", "ALA ")}},
    },
};

E2E_CASE_SUITE(TalvexLines, talvex_line_cases);

}  // namespace
}  // namespace e2e
