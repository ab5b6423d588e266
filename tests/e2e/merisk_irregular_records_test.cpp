// merisk on coordinate-list records that talvex would not write: text in
// the columns the reader skips, atom names with a leading blank, and
// residue names with a leading blank in the exceptional radii.
#include <stdexcept>

#include "cases.hpp"
#include "merisk_expected.hpp"

namespace e2e {
namespace {

using namespace merisk_expected;

// Text for the skipped columns 31-45, 51-65 and 70-75. Digits stand next to
// the numeric fields and letters next to the names, so that a field read a
// column too wide shows; the rest would fail any number conversion.
const std::string skipped_31_45 = "7x*-+,.Ee: ;/|9";
const std::string skipped_51_65 = "8abc,*-+ E.;:/9";
const std::string skipped_70_75 = "Z0-.,Q";

// An atom record with text in every skipped column; coordinates as in
// `coordinates`, whose z ends in column 30 next to the "7".
std::string irregular_record(const std::string& number, const std::string& residue, const std::string& atom) {
    if (residue.size() != 4 || atom.size() != 4) throw std::invalid_argument("names are 4 columns");
    const std::string record =
        coordinates + skipped_31_45 + right(number, 5) + skipped_51_65 + residue + skipped_70_75 + atom + "\n";
    if (record.size() != 80) throw std::invalid_argument("an atom record is 79 columns");
    return record;
}

const std::string regions = "00001 00005 A\n\n";
const std::vector<std::string> region_rows = {"                1     5 A"};

const std::vector<Case> merisk_irregular_cases = {
    {
        // Skipped text is never read, the number fields next to it keep
        // their widths, and text past column 79 is ignored.
        .name = "text_in_skipped_columns",
        .program = "merisk",
        .before = {{"coords", coordinate_title + irregular_record("4", "GLY ", "N   ") +
                                  irregular_record("3", "SERX", "OG  ").substr(0, 79) + "   trailing 12345\n"}},
        .input = answers + regions + "\n",
        .out = through_title(region_rows, {}) + "       2 atoms output\n",
        .made = {{"radii", radius_line("1", "N", "GLYA", "4", "  1.7000") + radius_line("2", "OG", "SERA", "3", "  1.4000")}},
    },
    {
        // The atom name is taken as it stands: no shift, so a leading blank
        // is the first letter and gives radius 0.0, and the name is written
        // with its blank; an exceptional radius for "ZN  " does not match
        // " ZN ".
        .name = "atom_name_with_leading_blank",
        .program = "merisk",
        .before = {{"coords", coordinate_title + irregular_record("2", "GLY ", " CA ") +
                                  irregular_record("2", "GLY ", "CA  ") + irregular_record("3", " ZN ", " ZN ") +
                                  irregular_record("3", "HOH ", "   O")}},
        .input = answers + regions + " ZN   ZN    1.39\n\n",
        .out = through_title(region_rows, {"   ZN     ZN      1.3900"}) + "       4 atoms output\n",
        .made = {{"radii", radius_line("1", " CA ", "GLYA", "2", "  0.0000") +
                               radius_line("2", "CA  ", "GLYA", "2", "  1.9000") +
                               radius_line("3", " ZN ", " ZNA", "3", "  0.0000") +
                               radius_line("4", "   O", "HOHA", "3", "  0.0000")}},
    },
    {
        // A residue name with a leading blank is a name like any other: it
        // matches that residue only, not "CA  ", not every residue. Column
        // 16 takes the identifier, columns 13-15 keep the blank.
        .name = "exceptional_residue_with_leading_blank",
        .program = "merisk",
        .before = {{"coords", coordinate_title + irregular_record("2", "GLY ", "CA  ") +
                                  irregular_record("3", " CA ", "CA  ") + irregular_record("4", "CA  ", "CA  ") +
                                  irregular_record("5", " ZN ", "ZN  ")}},
        .input = answers + regions + " CA   CA    1.2\n ZN   ZN    1.39\n\n",
        .out = through_title(region_rows, {"   CA     CA      1.2000", "   ZN     ZN      1.3900"}) +
               "       4 atoms output\n",
        .made = {{"radii", radius_line("1", "CA", "GLYA", "2", "  1.9000") +
                               radius_line("2", "CA", " CAA", "3", "  1.2000") +
                               radius_line("3", "CA", "CA A", "4", "  1.9000") +
                               radius_line("4", "ZN", " ZNA", "5", "  1.3900")}},
    },
};

E2E_CASE_SUITE(MeriskIrregularRecords, merisk_irregular_cases);

}  // namespace
}  // namespace e2e
