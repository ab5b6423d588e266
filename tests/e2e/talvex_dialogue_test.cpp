// talvex: the dialogue and the two lists it writes.
#include "cases.hpp"
#include "talvex_expected.hpp"

namespace e2e {
namespace {

using namespace talvex_expected;

// The lines are spelled out here instead of built by the writers, so the column layout is checked
// apart from them. Atom 9, named "1H  ", is dropped for its leading 1. The other two give records
// with five decimals, -7.158 becoming -7.15800, and sequence indices 1 and 2 for residues 1 and
// 14.
const std::vector<Case> talvex_dialogue_cases = {
    {
        .name = "two_atoms_one_hydrogen",
        .program = "talvex",
        .before = {{"in.pdb",
                    "HEADER    TEST\n"
                    "ATOM      1  N   ILE A   1      -7.158   5.359   0.606  1.00  0.00           N  \n"
                    "ATOM      9 1H   ILE A   1      -7.004   5.202   1.622  1.00  0.00           H  \n"
                    "HETATM  206  N   NH2 A  14      -9.788  -1.978  -6.363  1.00  0.00           N  \n"
                    "END\n"}},
        .input = answers,
        .out = questions,
        .made = {{"coords",
                  " \n"
                  "  -7.15800   5.35900   0.60600                   1               ILE       N   \n"
                  "  -9.78800  -1.97800  -6.36300                  14               NH2       N   \n"},
                 {"seq", "   1    1 ILE \n   2   14 NH2 \n"}},
    },
};

E2E_CASE_SUITE(TalvexDialogue, talvex_dialogue_cases);

}  // namespace
}  // namespace e2e
