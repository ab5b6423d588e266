// talvex: where the first residue begins. Before the first kept atom the
// remembered residue is number -1 with a name of four NUL bytes, so only an
// atom with exactly that number and name continues it; a blank name is
// another name.
#include "cases.hpp"
#include "talvex_expected.hpp"

namespace e2e {
namespace {

using namespace talvex_expected;

const std::string nul_name(4, '\0');

const std::vector<Case> talvex_first_residue_cases = {
    {
        // A remembered name of blanks would take this atom for residue -1
        // already begun and write no sequence line.
        .name = "minus_one_with_blank_name_begins_residue_one",
        .program = "talvex",
        .before = {{"in.pdb", pdb_line({.residue = "    ", .number = "  -1"}) +
                                  pdb_line({.name = " CB ", .residue = "    ", .number = "  -1"})}},
        .input = answers,
        .out = questions,
        .made = {{"coords", " \n" + at_default("   -1", "    ", "CA  ") + at_default("   -1", "    ", "CB  ")},
                 {"seq", "   1   -1     \n"}},
    },
    {
        // Residue -1 named by four NUL bytes is the residue remembered at the
        // start: no sequence line, until a real change begins residue 1.
        // The NUL bytes pass through to the coordinate list unchanged.
        .name = "minus_one_with_nul_name_begins_no_residue",
        .program = "talvex",
        .before = {{"in.pdb", pdb_line({.residue = nul_name, .number = "  -1"}) +
                                  pdb_line({.name = " CB ", .residue = nul_name, .number = "  -1"}) +
                                  pdb_line({.name = " N  ", .residue = "    ", .number = "  -1"}) +
                                  pdb_line({.name = " C  ", .residue = nul_name, .number = "  -1"})}},
        .input = answers,
        .out = questions,
        .made = {{"coords", " \n" + at_default("   -1", nul_name, "CA  ") + at_default("   -1", nul_name, "CB  ") +
                                at_default("   -1", "    ", "N   ") + at_default("   -1", nul_name, "C   ")},
                 {"seq", "   1   -1     \n"
                         "   2   -1 " + nul_name + "\n"}},
    },
    {
        // The NUL name under any other number is a change like any other.
        .name = "nul_name_under_other_number_begins_residue_one",
        .program = "talvex",
        .before = {{"in.pdb", pdb_line({.residue = nul_name, .number = "   0"})}},
        .input = answers,
        .out = questions,
        .made = {{"coords", " \n" + at_default("    0", nul_name, "CA  ")},
                 {"seq", "   1    0 " + nul_name + "\n"}},
    },
};

E2E_CASE_SUITE(TalvexFirstResidue, talvex_first_residue_cases);

}  // namespace
}  // namespace e2e
