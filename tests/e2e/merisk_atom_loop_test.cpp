// merisk: the atom loop over a coordinate list: region lookup, radius
// choice, labelling, the running number and the radius list it writes.
#include "cases.hpp"
#include "merisk_expected.hpp"

namespace e2e {
namespace {

using namespace merisk_expected;

// Regions 1-5 "A" and 8-10 "B", one exceptional radius for LYS NZ.
const std::string two_regions_lys = answers + "00001 00005 A\n00008 00010 B\n\nLYS   NZ    2.05\n\n";
const std::string two_regions_lys_out =
    through_title({"                1     5 A", "                8    10 B"}, {"  LYS     NZ      2.0500"});

const std::string four_records =
    "  12.34500  -3.20000   0.50000                   4               GLY       N   \n"
    "  13.10000  -2.05000   1.75000                   4               GLY       CA  \n"
    "  20.00000   0.00000  -1.50000                   6               SER       OG  \n"
    "  25.12500   3.33300 -10.00000                   9               LYS       NZ  \n";
const std::string three_radius_lines =
    "      1 N   GLYA    4     12.34500  -3.20000   0.50000      1.7000\n"
    "      2 CA  GLYA    4     13.10000  -2.05000   1.75000      1.9000\n"
    "      3 NZ  LYSB    9     25.12500   3.33300 -10.00000      2.0500\n";

// A record the loop cannot convert: reading it would end the run with 64.
const std::string unreadable_record = atom_record("9", "LYS", "CE", "**********  -3.20000   0.50000");

std::string unknown_atom_type(const std::string& shown) { return "\n\n !!!! Unknown atom type :" + shown + "\n\n"; }

const std::vector<Case> merisk_atom_loop_cases = {
    {
        .name = "four_records_three_written",
        .program = "merisk",
        .before = {{"coords", coordinate_title + four_records}},
        .input = two_regions_lys,
        .out = two_regions_lys_out + "       3 atoms output\n",
        .made = {{"radii", three_radius_lines}},
    },
    {
        // A hydrogen has no standard letter: the run stops with the message,
        // reads no further record and prints no count line.
        .name = "unknown_atom_type_stops_run",
        .program = "merisk",
        .before = {{"coords", coordinate_title + four_records +
                                  "  25.50000   3.00000 -10.25000                   9               LYS       HZ1 \n" +
                                  unreadable_record}},
        .input = two_regions_lys,
        .out = two_regions_lys_out + unknown_atom_type("LYS      9  HZ1 "),
        .status = 1,
        .made = {{"radii", three_radius_lines}},
    },
    {
        // The letter compare is exact: a lower-case name has no standard radius.
        .name = "lower_case_atom_name_stops_run",
        .program = "merisk",
        .before = {{"coords", coordinate_title + atom_record("3", "ALA", "ca") + atom_record("3", "ALA", "CA")}},
        .input = answers + "00001 00005 A\n\n\n",
        .out = through_title({"                1     5 A"}, {}) + unknown_atom_type("ALA      3  ca  "),
        .status = 1,
        .made = {{"radii", ""}},
    },
    {
        // An exceptional radius is tried before the letters, so a hydrogen
        // or a digit-led name with an entry of its own goes through.
        .name = "exceptional_radius_before_letters",
        .program = "merisk",
        .before = {{"coords", coordinate_title + atom_record("9", "LYS", "HZ1") + atom_record("9", "LYS", "4HB") +
                                  atom_record("9", "LYS", "NZ")}},
        .input = answers + "00008 00010 B\n\n      HZ1   1.1\nLYS   4HB   1.2\n\n",
        .out = through_title({"                8    10 B"}, {"          HZ1     1.1000", "  LYS     4HB     1.2000"}) +
               "       3 atoms output\n",
        .made = {{"radii", radius_line("1", "HZ1", "LYSB", "9", "  1.1000") +
                               radius_line("2", "4HB", "LYSB", "9", "  1.2000") +
                               radius_line("3", "NZ", "LYSB", "9", "  1.7000")}},
    },
    {
        .name = "overlapping_regions_first_wins",
        .program = "merisk",
        .before = {{"coords", coordinate_title + atom_record("7", "GLY", "N") + atom_record("12", "GLY", "N")}},
        .input = answers + "00001 00010 A\n00005 00015 B\n\n\n",
        .out = through_title({"                1    10 A", "                5    15 B"}, {}) + "       2 atoms output\n",
        .made = {{"radii", radius_line("1", "N", "GLYA", "7", "  1.7000") +
                               radius_line("2", "N", "GLYB", "12", "  1.7000")}},
    },
    {
        .name = "first_bound_above_last_holds_nothing",
        .program = "merisk",
        .before = {{"coords", coordinate_title + atom_record("7", "GLY", "N") + atom_record("10", "GLY", "N")}},
        .input = answers + "00010 00005 X\n00001 00020 Y\n\n\n",
        .out = through_title({"               10     5 X", "                1    20 Y"}, {}) + "       2 atoms output\n",
        .made = {{"radii", radius_line("1", "N", "GLYY", "7", "  1.7000") +
                               radius_line("2", "N", "GLYY", "10", "  1.7000")}},
    },
    {
        .name = "bounds_inclusive",
        .program = "merisk",
        .before = {{"coords", coordinate_title + atom_record("2", "GLY", "N") + atom_record("3", "GLY", "N") +
                                  atom_record("5", "GLY", "N") + atom_record("6", "GLY", "N") +
                                  atom_record("8", "GLY", "N") + atom_record("9", "GLY", "N")}},
        .input = answers + "00003 00005 A\n00008 00008 E\n\n\n",
        .out = through_title({"                3     5 A", "                8     8 E"}, {}) + "       3 atoms output\n",
        .made = {{"radii", radius_line("1", "N", "GLYA", "3", "  1.7000") +
                               radius_line("2", "N", "GLYA", "5", "  1.7000") +
                               radius_line("3", "N", "GLYE", "8", "  1.7000")}},
    },
    {
        // Residue numbers 0 and below lie in no region; an empty line reads
        // as residue 0 and is passed over too.
        .name = "residues_below_every_region",
        .program = "merisk",
        .before = {{"coords", coordinate_title + atom_record("0", "GLY", "N") + atom_record("-3", "GLY", "N") + "\n" +
                                  atom_record("1", "GLY", "N")}},
        .input = answers + "00001 00005 A\n\n\n",
        .out = through_title({"                1     5 A"}, {}) + "       1 atoms output\n",
        .made = {{"radii", radius_line("1", "N", "GLYA", "1", "  1.7000")}},
    },
    {
        // Consecutive atoms of a residue, a residue in no region in between,
        // and residues that come back later keep their regions; the running
        // numbers stay consecutive.
        .name = "region_kept_across_residues",
        .program = "merisk",
        .before = {{"coords", coordinate_title + atom_record("4", "GLY", "N") + atom_record("4", "GLY", "CA") +
                                  atom_record("6", "SER", "OG") + atom_record("4", "GLY", "C") +
                                  atom_record("9", "LYS", "NZ") + atom_record("4", "GLY", "O") +
                                  atom_record("9", "LYS", "CE")}},
        .input = two_regions_lys,
        .out = two_regions_lys_out + "       6 atoms output\n",
        .made = {{"radii", radius_line("1", "N", "GLYA", "4", "  1.7000") +
                               radius_line("2", "CA", "GLYA", "4", "  1.9000") +
                               radius_line("3", "C", "GLYA", "4", "  1.9000") +
                               radius_line("4", "NZ", "LYSB", "9", "  2.0500") +
                               radius_line("5", "O", "GLYA", "4", "  1.4000") +
                               radius_line("6", "CE", "LYSB", "9", "  1.9000")}},
    },
    {
        // The entry compares the residue name as read, fourth character
        // included, although the line shows the identifier there.
        .name = "exceptional_residue_with_fourth_character",
        .program = "merisk",
        .before = {{"coords", coordinate_title + atom_record("2", "LYSX", "NZ") + atom_record("3", "LYS", "NZ")}},
        .input = answers + "00001 00005 A\n\nLYSX  NZ    2.5\n\n",
        .out = through_title({"                1     5 A"}, {"  LYSX    NZ      2.5000"}) + "       2 atoms output\n",
        .made = {{"radii", radius_line("1", "NZ", "LYSA", "2", "  2.5000") +
                               radius_line("2", "NZ", "LYSA", "3", "  1.7000")}},
    },
    {
        .name = "blank_atom_name_radius_zero",
        .program = "merisk",
        .before = {{"coords", coordinate_title + atom_record("2", "GLY", "")}},
        .input = answers + "00001 00005 A\n\n\n",
        .out = through_title({"                1     5 A"}, {}) + "       1 atoms output\n",
        .made = {{"radii", radius_line("1", "", "GLYA", "2", "  0.0000")}},
    },
    {
        // Coordinates are written as stored: a negative zero without its
        // sign, and a value too wide for its field as asterisks, with no
        // report and the run going on.
        .name = "coordinates_as_stored",
        .program = "merisk",
        .before = {{"coords", coordinate_title + atom_record("2", "GLY", "N", "1234.56702-999.99902  -0.00000") +
                                  atom_record("2", "GLY", "CA", "12345.6789   0.00185       185")}},
        .input = answers + "00001 00005 A\n\n\n",
        .out = through_title({"                1     5 A"}, {}) + "       2 atoms output\n",
        .made = {{"radii", radius_line("1", "N", "GLYA", "2", "  1.7000", "1234.56702-999.99902   0.00000") +
                               radius_line("2", "CA", "GLYA", "2", "  1.9000", "**********   0.00185   0.00185")}},
    },
    {
        .name = "asterisks_in_coordinate_field",
        .program = "merisk",
        .before = {{"coords", coordinate_title + atom_record("2", "GLY", "N") + unreadable_record +
                                  atom_record("2", "GLY", "CA")}},
        .input = answers + "00001 00009 A\n\n\n",
        .out = through_title({"                1     9 A"}, {}),
        .err = "severe (64): input conversion error, unit 1, file {DIR}/coords\n",
        .status = 64,
        .made = {{"radii", radius_line("1", "N", "GLYA", "2", "  1.7000")}},
    },
    {
        .name = "last_record_without_line_feed",
        .program = "merisk",
        .before = {{"coords", coordinate_title + atom_record("2", "GLY", "N") + "  12.34500  -3.20000   0.50000" +
                                  blanks(15) + "    2" + blanks(15) + "GLY " + blanks(6) + "CA  "}},
        .input = answers + "00001 00005 A\n\n\n",
        .out = through_title({"                1     5 A"}, {}) + "       2 atoms output\n",
        .made = {{"radii", radius_line("1", "N", "GLYA", "2", "  1.7000") +
                               radius_line("2", "CA", "GLYA", "2", "  1.9000")}},
    },
};

E2E_CASE_SUITE(MeriskAtomLoop, merisk_atom_loop_cases);

// Running numbers past 99999 fill their field with asterisks; the run goes
// on to the end and counts every atom. Run from a file only, to stay fast.
TEST(MeriskAtomLoopLong, RunningNumberPastItsField) {
    constexpr int atoms = 100001;
    const std::string record = atom_record("1", "ALA", "CA");
    std::string coords = coordinate_title;
    std::string expected_radii;
    coords.reserve(coordinate_title.size() + record.size() * atoms);
    expected_radii.reserve(67 * atoms);
    for (int n = 1; n <= atoms; ++n) {
        coords += record;
        expected_radii += radius_line(n <= 99999 ? std::to_string(n) : "*****", "CA", "ALAA", "1", "  1.9000");
    }

    Workdir dir;
    dir.write("coords", coords);
    RunOptions options;
    options.input_kind = InputKind::file;
    options.input = answers + "00001 00001 A\n\n\n";
    const RunResult result = run("merisk", dir, options);
    ASSERT_FALSE(result.timed_out);
    EXPECT_EQ(result.out, through_title({"                1     1 A"}, {}) + "  100001 atoms output\n");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    const auto files = dir.contents();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_TRUE(files.at("coords") == coords) << "the coordinate list changed";
    const std::string& radii = files.at("radii");
    ASSERT_EQ(radii.size(), expected_radii.size());
    // Compare line by line so that a failure names the line, not 6 MB.
    for (std::size_t at = 0; at < radii.size(); at += 67) {
        if (radii.compare(at, 67, expected_radii, at, 67) != 0) {
            ADD_FAILURE() << "radius list line " << at / 67 + 1 << ": " << radii.substr(at, 67) << "expected "
                          << expected_radii.substr(at, 67);
            break;
        }
    }
}

}  // namespace
}  // namespace e2e
