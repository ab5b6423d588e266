// talvex: how answers name files, the bundled example structure, and a
// structure with more residues than the index field holds.
#include "cases.hpp"
#include "talvex_expected.hpp"

namespace e2e {
namespace {

using namespace talvex_expected;

// One atom serves every case, so the lists stay the same and just the naming differs. The answers
// name the PDB file, the coordinate list and the sequence list, in that order. In the column case
// "in.pdb" plus 250 blanks fills 256 columns, so "ignored" starts at column 257; 253 blanks plus
// "seq" make 256 again and leave the "x" outside. The NUL case passes its length, 10 + 8 + 4 = 22
// bytes, since a plain literal would end at the first NUL.
const std::vector<Case> talvex_answer_cases = {
    {
        .name = "leading_and_trailing_blanks",
        .program = "talvex",
        .before = {{"in.pdb", one_atom_pdb}},
        .input = "   in.pdb   \n  coords\nseq     \n",
        .out = questions,
        .made = {{"coords", one_atom_coordinate_list}, {"seq", one_atom_sequence_list}},
    },
    {
        .name = "crlf_answers",
        .program = "talvex",
        .before = {{"in.pdb", one_atom_pdb}},
        .input = "in.pdb\r\ncoords\r\nseq\r\n",
        .out = questions,
        .made = {{"coords", one_atom_coordinate_list}, {"seq", one_atom_sequence_list}},
    },
    {
        .name = "trailing_nul_characters",
        .program = "talvex",
        .before = {{"in.pdb", one_atom_pdb}},
        .input = std::string("in.pdb\0 \0\ncoords\0\nseq\n", 22),
        .out = questions,
        .made = {{"coords", one_atom_coordinate_list}, {"seq", one_atom_sequence_list}},
    },
    {
        // Only the first 256 columns of an answer count.
        .name = "answer_beyond_256_columns",
        .program = "talvex",
        .before = {{"in.pdb", one_atom_pdb}},
        .input = "in.pdb" + blanks(250) + "ignored\ncoords\n" + blanks(253) + "seq" + "x\n",
        .out = questions,
        .made = {{"coords", one_atom_coordinate_list}, {"seq", one_atom_sequence_list}},
    },
    {
        .name = "blanks_inside_a_name",
        .program = "talvex",
        .before = {{"my in.pdb", one_atom_pdb}},
        .input = "my in.pdb\nmy coords\nmy seq\n",
        .out = questions,
        .made = {{"my coords", one_atom_coordinate_list}, {"my seq", one_atom_sequence_list}},
    },
    {
        .name = "absolute_and_relative_paths",
        .program = "talvex",
        .before = {{"sub", directory_entry}, {"sub/in.pdb", one_atom_pdb}},
        .input = "{DIR}/sub/in.pdb\nsub/coords\n{DIR}/seq\n",
        .out = questions,
        .made = {{"sub/coords", one_atom_coordinate_list}, {"seq", one_atom_sequence_list}},
    },
    {
        .name = "home_directory_names",
        .program = "talvex",
        .before = {{"home", directory_entry}, {"home/in.pdb", one_atom_pdb}},
        .input = "~/in.pdb\n  ~/coords\nseq\n",
        .out = questions,
        .made = {{"home/coords", one_atom_coordinate_list}, {"seq", one_atom_sequence_list}},
        .environment = {{"HOME", "{DIR}/home"}},
    },
};

E2E_CASE_SUITE(TalvexAnswers, talvex_answer_cases);

// Runs the program once per input kind, in a new directory each time, so that no list left by an
// earlier run can satisfy the checks.
TEST(TalvexExample, BundledStructure) {
    const std::string pdb = read_file(example_path("1a1p.pdb"));
    for (InputKind kind : all_input_kinds) {
        SCOPED_TRACE(input_kind_name(kind));
        Workdir dir;
        dir.write("1a1p.pdb", pdb);
        const RunResult result = run("talvex", dir, {.input_kind = kind, .input = "1a1p.pdb\n1a1p.crd\n1a1p.seq\n"});
        EXPECT_EQ(result.out, questions);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, 0);
        // The PDB file and the two lists. A failed ASSERT leaves the whole test, so the remaining
        // input kinds are then not tried.
        ASSERT_EQ(dir.contents().size(), 3u);

        // Running index, residue number and a four-column name, whose fill gives the trailing
        // blank. The closing NH2 counts as a residue of its own.
        EXPECT_EQ(read_file(dir.file("1a1p.seq")),
                  lines({"   1    1 ILE ", "   2    2 CYS ", "   3    3 VAL ", "   4    4 VAL ", "   5    5 GLN ",
                         "   6    6 ASP ", "   7    7 TRP ", "   8    8 GLY ", "   9    9 HIS ", "  10   10 HIS ",
                         "  11   11 ARG ", "  12   12 CYS ", "  13   13 THR ", "  14   14 NH2 "}));

        const std::vector<std::string> coords = split_lines(read_file(dir.file("1a1p.crd")));
        ASSERT_EQ(coords.size(), 109u);  // the title and the 108 atoms that are no hydrogen
        EXPECT_EQ(coords[0], " ");
        // split_lines took the line feeds off, so one is put back for the compare. The samples sit
        // on residue borders: ILE 1 ends at record 8, CYS 2 starts at 9, and 108 is the last atom.
        EXPECT_EQ(coords[1] + "\n", coordinate_record("  -7.15800", "   5.35900", "   0.60600", "    1", "ILE ", "N   "));
        EXPECT_EQ(coords[8] + "\n", coordinate_record("  -3.90200", "   8.78400", "  -0.68300", "    1", "ILE ", "CD1 "));
        EXPECT_EQ(coords[9] + "\n", coordinate_record("  -3.85900", "   4.12500", "  -0.11900", "    2", "CYS ", "N   "));
        EXPECT_EQ(coords[108] + "\n", coordinate_record("  -9.78800", "  -1.97800", "  -6.36300", "   14", "NH2 ", "N   "));
    }
}

// From the 10000th residue on, the index field holds asterisks and the run goes on.
TEST(TalvexExample, MoreResiduesThanTheIndexHolds) {
    std::string pdb;
    // Right-aligns in four columns. n must not exceed 9999: with five digits the unsigned 4 - 5
    // would wrap to a huge count.
    auto number = [](int n) {
        std::string text = std::to_string(n);
        return blanks(4 - text.size()) + text;
    };
    const int residues = 10002;
    // Residue numbers run from 1 to 9999 and start over: i = 9998 gives 9999, i = 9999 gives 1.
    // Neighbours thus always differ, and each line begins a new residue.
    for (int i = 0; i < residues; ++i) pdb += pdb_line({.number = number(i % 9999 + 1)});
    Workdir dir;
    dir.write("big.pdb", pdb);
    const RunResult result = run("talvex", dir, {.input = "big.pdb\nbig.crd\nbig.seq\n"});
    EXPECT_EQ(result.out, questions);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    const std::vector<std::string> seq = split_lines(read_file(dir.file("big.seq")));
    ASSERT_EQ(seq.size(), static_cast<std::size_t>(residues));
    EXPECT_EQ(seq[0], "   1    1 ALA ");
    EXPECT_EQ(seq[998], " 999  999 ALA ");
    EXPECT_EQ(seq[999], "1000 1000 ALA ");
    EXPECT_EQ(seq[9998], "9999 9999 ALA ");
    // The 10000th residue: its index needs five digits, while its own number has started over at
    // 1.
    EXPECT_EQ(seq[9999], "****    1 ALA ");
    EXPECT_EQ(seq[10000], "****    2 ALA ");
    EXPECT_EQ(seq[10001], "****    3 ALA ");
    const std::vector<std::string> coords = split_lines(read_file(dir.file("big.crd")));
    ASSERT_EQ(coords.size(), static_cast<std::size_t>(residues + 1));
    // Record 0 is the title, so this is atom 10002, numbered 10001 % 9999 + 1 = 3. This list
    // carries the residue number, not the index, and so shows no asterisks.
    EXPECT_EQ(coords[10002] + "\n", at_default("    3", "ALA ", "CA  "));
}

}  // namespace
}  // namespace e2e
