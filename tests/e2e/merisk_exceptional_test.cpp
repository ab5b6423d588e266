// merisk: the exceptional-radius list, how it ends, its limit of 29
// entries, and the radii as its echo shows them.
#include "cases.hpp"
#include "merisk_expected.hpp"

namespace e2e {
namespace {

using namespace merisk_expected;

const std::string one_region = "00001 00005 A\n\n";
const std::vector<std::string> one_region_rows = {"                1     5 A"};

std::string two_digits(int k) { return std::string(1, static_cast<char>('0' + k / 10)) + static_cast<char>('0' + k % 10); }

// Entries for residue ALA, atoms Q01 to Qnn, radii 2.01 to 2.nn.
std::string typed_entries(int n) {
    std::string text;
    for (int k = 1; k <= n; ++k) text += "ALA   Q" + two_digits(k) + "    2." + two_digits(k) + "\n";
    return text;
}

std::vector<std::string> echoed_entries(int n) {
    std::vector<std::string> rows;
    for (int k = 1; k <= n; ++k) rows.push_back("  ALA     Q" + two_digits(k) + "     2." + two_digits(k) + "00");
    return rows;
}

// The first and the last of 29 entries are both in the table.
const std::string coords_for_many_entries =
    coordinate_title + atom_record("2", "ALA", "Q01") + atom_record("2", "ALA", "Q29");
const std::string radii_for_many_entries =
    radius_line("1", "Q01", "ALAA", "2", "  2.0100") + radius_line("2", "Q29", "ALAA", "2", "  2.2900");

const std::string bad_radius_line = "CYS   SG    abc\n";

const std::vector<Case> merisk_exceptional_cases = {
    {
        .name = "twenty_nine_entries_accepted",
        .program = "merisk",
        .before = {{"coords", coords_for_many_entries}},
        .input = answers + one_region + typed_entries(29) + "\n",
        .out = through_title(one_region_rows, echoed_entries(29)) + "       2 atoms output\n",
        .made = {{"radii", radii_for_many_entries}},
    },
    {
        .name = "twenty_nine_entries_then_end_of_input",
        .program = "merisk",
        .before = {{"coords", coords_for_many_entries}},
        .input = answers + one_region + typed_entries(29),
        .out = through_title(one_region_rows, echoed_entries(29)) + "       2 atoms output\n",
        .made = {{"radii", radii_for_many_entries}},
    },
    {
        // The thirtieth entry is refused at once: the line after it, which
        // would fail to convert, is never read.
        .name = "thirtieth_entry_refused_without_another_read",
        .program = "merisk",
        .before = {{"coords", coords_for_many_entries}},
        .input = answers + one_region + typed_entries(30) + bad_radius_line + "\n",
        .out = through_region_echo(one_region_rows) + exceptional_prompts + too_many_stop,
        .status = 1,
        .made = {{"radii", ""}},
    },
    {
        .name = "radius_typed_at_either_column",
        .program = "merisk",
        .before = {{"coords", coordinate_title + atom_record("2", "CYS", "SG")}},
        .input = answers + one_region + "CYS   SG    1.8\nCYS   SG  1.8\n\n",
        .out = through_title(one_region_rows, {"  CYS     SG      1.8000", "  CYS     SG      1.8000"}) +
               "       1 atoms output\n",
        .made = {{"radii", radius_line("1", "SG", "CYSA", "2", "  1.8000")}},
    },
    {
        // A blank residue name matches every residue, and entries are tried
        // in the order typed: it wins over the later entry for CYS.
        .name = "blank_residue_matches_every_residue",
        .program = "merisk",
        .before = {{"coords", coordinate_title + atom_record("2", "CYS", "SG") + atom_record("3", "MET", "SG") +
                                  atom_record("3", "MET", "SD")}},
        .input = answers + one_region + "      SG    2.1\nCYS   SG    1.5\n\n",
        .out = through_title(one_region_rows, {"          SG      2.1000", "  CYS     SG      1.5000"}) +
               "       3 atoms output\n",
        .made = {{"radii", radius_line("1", "SG", "CYSA", "2", "  2.1000") +
                               radius_line("2", "SG", "META", "3", "  2.1000") +
                               radius_line("3", "SD", "META", "3", "  1.8000")}},
    },
    {
        // A residue name with a blank atom field ends the list; the line
        // after it is never read.
        .name = "residue_alone_ends_list",
        .program = "merisk",
        .before = {{"coords", coordinate_title + atom_record("2", "CYS", "SG")}},
        .input = answers + one_region + "CYS   SG    2.1\nCYS\n" + bad_radius_line,
        .out = through_title(one_region_rows, {"  CYS     SG      2.1000"}) + "       1 atoms output\n",
        .made = {{"radii", radius_line("1", "SG", "CYSA", "2", "  2.1000")}},
    },
    {
        .name = "radius_not_a_number",
        .program = "merisk",
        .before = {{"coords", coordinate_title + atom_record("2", "CYS", "SG")}},
        .input = answers + one_region + "CYS   SD    1.8\n" + bad_radius_line + "\n",
        .out = through_region_echo(one_region_rows) + exceptional_prompts,
        .err = "severe (64): input conversion error, unit 5, file {STDIN}\n",
        .status = 64,
        .made = {{"radii", ""}},
    },
    {
        // The line that ends the list has its radius converted too.
        .name = "bad_radius_on_ending_line",
        .program = "merisk",
        .before = {{"coords", coordinate_title + atom_record("2", "CYS", "SG")}},
        .input = answers + one_region + "CYS       x\n",
        .out = through_region_echo(one_region_rows) + exceptional_prompts,
        .err = "severe (64): input conversion error, unit 5, file {STDIN}\n",
        .status = 64,
        .made = {{"radii", ""}},
    },
    {
        // A radius without a point takes its last five digits as decimals, a
        // blank one is 0, and 100000 overflows both its echo and its
        // radius-list field without a report.
        .name = "radii_as_echoed_and_written",
        .program = "merisk",
        .before = {{"coords", coordinate_title + atom_record("2", "CYS", "SG") + atom_record("2", "CYS", "SD") +
                                  atom_record("2", "CYS", "SE") + atom_record("2", "CYS", "SF") +
                                  atom_record("2", "CYS", "SH")}},
        .input = answers + one_region + "CYS   SG    1.8\nCYS   SD    1.23456\nCYS   SE    18\nCYS   SF\n" +
                 "CYS   SH    100000.\n\n",
        .out = through_title(one_region_rows, {"  CYS     SG      1.8000", "  CYS     SD      1.2346",
                                               "  CYS     SE      0.0002", "  CYS     SF      0.0000",
                                               "  CYS     SH  **********"}) +
               "       5 atoms output\n",
        .made = {{"radii", radius_line("1", "SG", "CYSA", "2", "  1.8000") +
                               radius_line("2", "SD", "CYSA", "2", "  1.2346") +
                               radius_line("3", "SE", "CYSA", "2", "  0.0002") +
                               radius_line("4", "SF", "CYSA", "2", "  0.0000") +
                               radius_line("5", "SH", "CYSA", "2", "********")}},
    },
};

E2E_CASE_SUITE(MeriskExceptionalRadii, merisk_exceptional_cases);

}  // namespace
}  // namespace e2e
