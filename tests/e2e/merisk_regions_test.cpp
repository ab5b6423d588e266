// merisk: the region list, how it ends, its limit of 19 regions, the
// no-regions stop and the region echo.
#include "cases.hpp"
#include "merisk_expected.hpp"

namespace e2e {
namespace {

using namespace merisk_expected;

// Regions 10k to 10k+4 for k = 1 to n, identifiers "A", "B", ... as typed.
std::string typed_regions(int n) {
    std::string text;
    for (int k = 1; k <= n; ++k)
        text += right(std::to_string(10 * k), 5) + " " + right(std::to_string(10 * k + 4), 5) + " " +
                std::string(1, static_cast<char>('A' + k - 1)) + "\n";
    return text;
}

std::vector<std::string> echoed_regions(int n) {
    std::vector<std::string> rows;
    for (int k = 1; k <= n; ++k)
        rows.push_back(blanks(11) + right(std::to_string(10 * k), 6) + right(std::to_string(10 * k + 4), 6) + " " +
                       std::string(1, static_cast<char>('A' + k - 1)));
    return rows;
}

// Atoms in the first and in the last of 19 regions, and one past them.
const std::string coords_for_many_regions =
    coordinate_title + atom_record("10", "ALA", "CA") + atom_record("194", "SER", "OG") + atom_record("195", "SER", "N");

const std::string one_region_echo_rows = "                1     5 A";

const std::vector<Case> merisk_region_cases = {
    {
        .name = "nineteen_regions_accepted",
        .program = "merisk",
        .before = {{"coords", coords_for_many_regions}},
        .input = answers + typed_regions(19) + "\n\n",
        .out = through_title(echoed_regions(19), {}) + "       2 atoms output\n",
        .made = {{"radii", radius_line("1", "CA", "ALAA", "10", "  1.9000") +
                               radius_line("2", "OG", "SERS", "194", "  1.4000")}},
    },
    {
        .name = "twenty_regions_refused",
        .program = "merisk",
        .before = {{"coords", coords_for_many_regions}},
        .input = answers + typed_regions(20) + "\n\n",
        .out = questions + region_instructions + too_many_stop,
        .status = 1,
        .made = {{"radii", ""}},
    },
    {
        .name = "twenty_five_regions_refused",
        .program = "merisk",
        .before = {{"coords", coords_for_many_regions}},
        .input = answers + typed_regions(25) + "\n\n",
        .out = questions + region_instructions + too_many_stop,
        .status = 1,
        .made = {{"radii", ""}},
    },
    {
        // Lines past the twentieth are still read and converted up to the
        // line that ends the list, so a bad bound there is reported rather
        // than the refusal.
        .name = "too_many_regions_refused_only_after_list_end",
        .program = "merisk",
        .before = {{"coords", coords_for_many_regions}},
        .input = answers + typed_regions(25) + "    0   abc\n\n",
        .out = questions + region_instructions,
        .err = "severe (64): input conversion error, unit 5, file {STDIN}\n",
        .status = 64,
        .made = {{"radii", ""}},
    },
    {
        // A zero first bound ends the list; the next line starts the
        // exceptional-radius list.
        .name = "zero_first_bound_ends_list",
        .program = "merisk",
        .before = {{"coords", coordinate_title + atom_record("3", "CYS", "SG")}},
        .input = answers + "00001 00005 A\n    0    10 A\nCYS   SG    2.1\n\n",
        .out = through_title({one_region_echo_rows}, {"  CYS     SG      2.1000"}) + "       1 atoms output\n",
        .made = {{"radii", radius_line("1", "SG", "CYSA", "3", "  2.1000")}},
    },
    {
        .name = "negative_first_bound_ends_list",
        .program = "merisk",
        .before = {{"coords", coordinate_title + atom_record("3", "CYS", "SG")}},
        .input = answers + "00001 00005 A\n   -5    10 A\nCYS   SG    2.1\n\n",
        .out = through_title({one_region_echo_rows}, {"  CYS     SG      2.1000"}) + "       1 atoms output\n",
        .made = {{"radii", radius_line("1", "SG", "CYSA", "3", "  2.1000")}},
    },
    {
        // The line that ends the list has its bounds converted too.
        .name = "bad_last_bound_on_ending_line",
        .program = "merisk",
        .before = {{"coords", coordinate_title}},
        .input = answers + "00001 00005 A\n    0   abc\n\n",
        .out = questions + region_instructions,
        .err = "severe (64): input conversion error, unit 5, file {STDIN}\n",
        .status = 64,
        .made = {{"radii", ""}},
    },
    {
        .name = "numbers_out_of_their_columns",
        .program = "merisk",
        .before = {{"coords", coordinate_title}},
        .input = answers + "1 5 A\n\n",
        .out = questions + region_instructions,
        .err = "severe (64): input conversion error, unit 5, file {STDIN}\n",
        .status = 64,
        .made = {{"radii", ""}},
    },
    {
        // "    5" is a region from 5 to 0 with a blank identifier: it holds no
        // residue, so residue 5 goes on to the next region.
        .name = "first_bound_only",
        .program = "merisk",
        .before = {{"coords", coordinate_title + atom_record("5", "GLY", "N")}},
        .input = answers + "    5\n00001 00009 B\n\n\n",
        .out = through_title({"                5     0  ", "                1     9 B"}, {}) +
               "       1 atoms output\n",
        .made = {{"radii", radius_line("1", "N", "GLYB", "5", "  1.7000")}},
    },
    {
        // The "B" stands in the skipped column 12, so the identifier is
        // blank, and so is column 16 of the radius list.
        .name = "identifier_in_skipped_column",
        .program = "merisk",
        .before = {{"coords", coordinate_title + atom_record("3", "GLYX", "CA")}},
        .input = answers + "    1    5 B\n\n\n",
        .out = through_title({"                1     5  "}, {}) + "       1 atoms output\n",
        .made = {{"radii", radius_line("1", "CA", "GLY ", "3", "  1.9000")}},
    },
    {
        .name = "leading_zeros_and_blanks_alike",
        .program = "merisk",
        .before = {{"coords", coordinate_title + atom_record("1", "GLY", "N") + atom_record("7", "GLY", "N")}},
        .input = answers + "00001 00005 A\n    6     8 b\n\n\n",
        .out = through_title({"                1     5 A", "                6     8 b"}, {}) + "       2 atoms output\n",
        .made = {{"radii", radius_line("1", "N", "GLYA", "1", "  1.7000") +
                               radius_line("2", "N", "GLYb", "7", "  1.7000")}},
    },
    {
        .name = "negative_last_bound",
        .program = "merisk",
        .before = {{"coords", coordinate_title + atom_record("3", "GLY", "N")}},
        .input = answers + "00003 -9999 C\n\n\n",
        .out = through_title({"                3 -9999 C"}, {}) + "       0 atoms output\n",
        .made = {{"radii", ""}},
    },
    {
        .name = "empty_region_list",
        .program = "merisk",
        .before = {{"coords", coordinate_title + atom_record("3", "GLY", "N")}},
        .input = answers + "\nCYS   SG    1.8\n\n",
        .out = through_region_echo({}),
        .err = no_regions_stop,
        .made = {{"radii", ""}},
    },
    {
        .name = "empty_region_list_at_end_of_input",
        .program = "merisk",
        .before = {{"coords", coordinate_title + atom_record("3", "GLY", "N")}},
        .input = answers,
        .out = through_region_echo({}),
        .err = no_regions_stop,
        .made = {{"radii", ""}},
    },
    {
        // End of input ends the region list, and the exceptional-radius list
        // then meets end of input as well: no exceptional radius.
        .name = "region_list_ended_by_end_of_input",
        .program = "merisk",
        .before = {{"coords", coordinate_title + atom_record("3", "CYS", "SG")}},
        .input = answers + "00001 00005 A\n",
        .out = through_title({one_region_echo_rows}, {}) + "       1 atoms output\n",
        .made = {{"radii", radius_line("1", "SG", "CYSA", "3", "  1.8000")}},
    },
    {
        // A line holding only Control-Z ends the region list like end of
        // input; the exceptional-radius list goes on with the next line.
        .name = "region_list_ended_by_control_z",
        .program = "merisk",
        .before = {{"coords", coordinate_title + atom_record("3", "CYS", "SG")}},
        .input = answers + "00001 00005 A\n\x1a\nCYS   SG    2.1\n\n",
        .out = through_title({one_region_echo_rows}, {"  CYS     SG      2.1000"}) + "       1 atoms output\n",
        .made = {{"radii", radius_line("1", "SG", "CYSA", "3", "  2.1000")}},
    },
};

E2E_CASE_SUITE(MeriskRegions, merisk_region_cases);

// On a terminal the end-of-input key ends only the region list; the
// exceptional-radius list goes on with what is typed after it.
TEST(MeriskRegionsTerminal, EndOfInputKeyEndsOnlyTheRegionList) {
    const Case c = {
        .name = "end_of_input_key_then_more_typing",
        .program = "merisk",
        .before = {{"coords", coordinate_title + atom_record("3", "CYS", "SG")}},
        .input = answers + "00001 00005 A\n\x04" "CYS   SG    2.1\n\n",
        .out = through_title({one_region_echo_rows}, {"  CYS     SG      2.1000"}) + "       1 atoms output\n",
        .made = {{"radii", radius_line("1", "SG", "CYSA", "3", "  2.1000")}},
    };
    expect_case(c, InputKind::terminal);
}

}  // namespace
}  // namespace e2e
