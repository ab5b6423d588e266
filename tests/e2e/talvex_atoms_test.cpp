// talvex: atom names, the hydrogen filter and where residues begin.
#include "cases.hpp"
#include "talvex_expected.hpp"

namespace e2e {
namespace {

using namespace talvex_expected;

// A sequence line is due only where the residue name or number differs from that of the atom kept
// just before, so a residue that comes back later is listed anew. In residue_number_change the
// numbers -1, -1, 0, 9999, -999, 0 give six coordinate records but five sequence lines, the second
// 0 as index 5. In the filter case nine of fifteen names stay: " D1 " moves left to "D1  " and is
// dropped, while "d1  " stays, since the test is on capitals. Designated initializers have to
// follow the order in which PdbAtom declares its fields, so .residue comes before .number.
const std::vector<Case> talvex_atom_cases = {
    {
        // Names move left over up to three blanks; those then beginning
        // with H, D, 1, 2 or 3 are dropped, whatever else they are.
        .name = "name_shift_and_hydrogen_filter",
        .program = "talvex",
        .before = {{"in.pdb", pdb_line({.name = " CA "}) + pdb_line({.name = "CA  "}) + pdb_line({.name = "   N"}) +
                                  pdb_line({.name = "    "}) + pdb_line({.name = "HG  "}) + pdb_line({.name = " HB2"}) +
                                  pdb_line({.name = "1HB "}) + pdb_line({.name = " D1 "}) + pdb_line({.name = "2HG1"}) +
                                  pdb_line({.name = "  3H"}) + pdb_line({.name = "hg  "}) + pdb_line({.name = "4HB "}) +
                                  pdb_line({.name = "d1  "}) + pdb_line({.name = " 0X "}) + pdb_line({.name = " C H"})}},
        .input = answers,
        .out = questions,
        .made = {{"coords", " \n" + at_default("    1", "ALA ", "CA  ") + at_default("    1", "ALA ", "CA  ") +
                                at_default("    1", "ALA ", "N   ") + at_default("    1", "ALA ", "    ") +
                                at_default("    1", "ALA ", "hg  ") + at_default("    1", "ALA ", "4HB ") +
                                at_default("    1", "ALA ", "d1  ") + at_default("    1", "ALA ", "0X  ") +
                                at_default("    1", "ALA ", "C H ")},
                 {"seq", sequence_line("   1", "   1", "ALA ")}},
    },
    {
        // A different name under the same number, column 21 included, is a
        // new residue; chain, alternate location and insertion code are not.
        .name = "residue_change_by_name",
        .program = "talvex",
        .before = {{"in.pdb", pdb_line({.residue = "ALA "}) + pdb_line({.residue = "ALAB"}) +
                                  pdb_line({.residue = "ALAB", .chain = "B"}) +
                                  pdb_line({.altloc = "A", .residue = "ALAB"}) +
                                  pdb_line({.altloc = "B", .residue = "ALAB"}) +
                                  pdb_line({.residue = "ALAB", .insertion = "A"}) + pdb_line({.residue = "GLY "})}},
        .input = answers,
        .out = questions,
        .made = {{"coords", " \n" + at_default("    1", "ALA ", "CA  ") + at_default("    1", "ALAB", "CA  ") +
                                at_default("    1", "ALAB", "CA  ") + at_default("    1", "ALAB", "CA  ") +
                                at_default("    1", "ALAB", "CA  ") + at_default("    1", "ALAB", "CA  ") +
                                at_default("    1", "GLY ", "CA  ")},
                 {"seq", sequence_line("   1", "   1", "ALA ") + sequence_line("   2", "   1", "ALAB") +
                             sequence_line("   3", "   1", "GLY ")}},
    },
    {
        .name = "residue_number_change",
        .program = "talvex",
        .before = {{"in.pdb", pdb_line({.number = "  -1"}) + pdb_line({.number = "  -1"}) +
                                  pdb_line({.number = "   0"}) + pdb_line({.number = "9999"}) +
                                  pdb_line({.number = "-999"}) + pdb_line({.number = "   0"})}},
        .input = answers,
        .out = questions,
        .made = {{"coords", " \n" + at_default("   -1", "ALA ", "CA  ") + at_default("   -1", "ALA ", "CA  ") +
                                at_default("    0", "ALA ", "CA  ") + at_default(" 9999", "ALA ", "CA  ") +
                                at_default(" -999", "ALA ", "CA  ") + at_default("    0", "ALA ", "CA  ")},
                 {"seq", "   1   -1 ALA \n" + sequence_line("   2", "   0", "ALA ") +
                             sequence_line("   3", "9999", "ALA ") + sequence_line("   4", "-999", "ALA ") +
                             sequence_line("   5", "   0", "ALA ")}},
    },
    {
        // A residue of hydrogens only gets no index, and a dropped atom does
        // not change the residue the next kept atom is compared with.
        .name = "dropped_atoms_begin_no_residue",
        .program = "talvex",
        .before = {{"in.pdb", pdb_line({.name = "HN  ", .residue = "SER ", .number = "   1"}) +
                                  pdb_line({.name = " N  ", .residue = "GLY ", .number = "   1"}) +
                                  pdb_line({.name = " H  ", .residue = "GLY ", .number = "   2"}) +
                                  pdb_line({.name = "1HA ", .residue = "GLY ", .number = "   2"}) +
                                  pdb_line({.name = " C  ", .residue = "GLY ", .number = "   1"}) +
                                  pdb_line({.name = " HA ", .residue = "TRP ", .number = "   3"}) +
                                  pdb_line({.name = " N  ", .residue = "LYS ", .number = "   4"})}},
        .input = answers,
        .out = questions,
        .made = {{"coords", " \n" + at_default("    1", "GLY ", "N   ") + at_default("    1", "GLY ", "C   ") +
                                at_default("    4", "LYS ", "N   ")},
                 {"seq", sequence_line("   1", "   1", "GLY ") + sequence_line("   2", "   4", "LYS ")}},
    },
    {
        // Every model is written and the index runs on; a model starting
        // with the last residue of the one before continues that residue.
        .name = "two_models",
        .program = "talvex",
        .before = {{"in.pdb", "MODEL        1\n" + pdb_line({.number = "   1"}) +
                                  pdb_line({.residue = "GLY ", .number = "   2"}) + "ENDMDL\nMODEL        2\n" +
                                  pdb_line({.number = "   1"}) + pdb_line({.residue = "GLY ", .number = "   2"}) +
                                  "ENDMDL\nMODEL        3\n" + pdb_line({.residue = "GLY ", .number = "   2"}) +
                                  "ENDMDL\nEND\n"}},
        .input = answers,
        .out = questions,
        .made = {{"coords", " \n" + at_default("    1", "ALA ", "CA  ") + at_default("    2", "GLY ", "CA  ") +
                                at_default("    1", "ALA ", "CA  ") + at_default("    2", "GLY ", "CA  ") +
                                at_default("    2", "GLY ", "CA  ")},
                 {"seq", sequence_line("   1", "   1", "ALA ") + sequence_line("   2", "   2", "GLY ") +
                             sequence_line("   3", "   1", "ALA ") + sequence_line("   4", "   2", "GLY ")}},
    },
    {
        // HETATM lines take the same path as ATOM lines.
        .name = "hetatm_atoms",
        .program = "talvex",
        .before = {{"in.pdb", pdb_line({.name = " N  ", .number = "   1"}) +
                                  pdb_line({.record = "HETATM", .name = "ZN  ", .residue = " ZN ", .number = "  99"}) +
                                  pdb_line({.record = "HETATM", .name = "HG  ", .residue = " HG ", .number = " 100"}) +
                                  pdb_line({.record = "HETATM", .name = " O  ", .residue = "HOH ", .number = " 101"})}},
        .input = answers,
        .out = questions,
        .made = {{"coords", " \n" + at_default("    1", "ALA ", "N   ") + at_default("   99", " ZN ", "ZN  ") +
                                at_default("  101", "HOH ", "O   ")},
                 {"seq", sequence_line("   1", "   1", "ALA ") + sequence_line("   2", "  99", " ZN ") +
                             sequence_line("   3", " 101", "HOH ")}},
    },
};

// The later cases turn on which atom was kept last. In dropped_atoms_begin_no_residue, C of GLY 1
// follows two dropped atoms of GLY 2 and still joins residue 1, so LYS 4 gets index 2. In
// two_models the numbers run 1, 2, 1, 2, 2, and the last one opens no residue, which leaves four
// sequence lines. In hetatm_atoms "HG  " of residue 100 goes as a hydrogen would, so 101 follows
// 99 with index 3. The table is built in static initialization, where a field of the wrong width
// throws and ends the whole test program, not one case.
E2E_CASE_SUITE(TalvexAtoms, talvex_atom_cases);

}  // namespace
}  // namespace e2e
