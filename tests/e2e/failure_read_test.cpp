// Failure reports of reads: end of input where an answer is required, a
// refused read, and a PDB field that holds no number.
#include "cases.hpp"
#include "failure_tables.hpp"
#include "merisk_expected.hpp"
#include "talvex_expected.hpp"

namespace e2e {
namespace {

using namespace talvex_expected;

using namespace failure_tables;

// On a terminal, standard input is named by the terminal's device path.
const std::string talvex_end = "severe (24): end-of-file during read, unit 5, file {STDIN}\n";
const std::string merisk_end = "severe (24): end-of-file during read, unit -4, file {STDIN}\n";

const std::vector<Case> end_of_input_cases = {
    {
        .name = "talvex_no_answer",
        .program = "talvex",
        .input = "",
        .out = q1,
        .err = talvex_end,
        .status = 24,
    },
    {
        .name = "talvex_end_at_second_answer",
        .program = "talvex",
        .before = {{"in.pdb", pdb}},
        .input = "in.pdb\n",
        .out = q1 + q2,
        .err = talvex_end,
        .status = 24,
    },
    {
        // The last answer line needs no line feed.
        .name = "talvex_end_after_answer_without_line_feed",
        .program = "talvex",
        .before = {{"in.pdb", pdb}},
        .input = "in.pdb",
        .out = q1 + q2,
        .err = talvex_end,
        .status = 24,
    },
    {
        .name = "talvex_end_at_third_answer",
        .program = "talvex",
        .before = {{"in.pdb", pdb}},
        .input = "in.pdb\ncoords\n",
        .out = q1 + q2 + q3,
        .err = talvex_end,
        .status = 24,
        .made = {{"coords", ""}},
    },
    {
        // A Control-Z line is an end of file, which no answer expects.
        .name = "talvex_control_z_answer",
        .program = "talvex",
        .input = "\x1a\nin.pdb\n",
        .out = q1,
        .err = talvex_end,
        .status = 24,
    },
    {
        .name = "merisk_no_answer",
        .program = "merisk",
        .input = "",
        .out = mq1,
        .err = merisk_end,
        .status = 24,
    },
    {
        .name = "merisk_end_at_second_answer",
        .program = "merisk",
        .before = {{"in.crd", coordinate_list}},
        .input = "in.crd\n",
        .out = mq1 + mq2,
        .err = merisk_end,
        .status = 24,
    },
};

E2E_CASE_SUITE(EndOfInputFailure, end_of_input_cases);

// A selected line whose serial number, residue number or coordinate is no
// number ends the run; parsing comes before the hydrogen filter, and the
// lists keep what was written before.
std::vector<Case> conversion_cases() {
    const std::string report = "severe (64): input conversion error, unit -5, file Internal Formatted Read\n";
    const std::string before_bad = pdb_line({.number = "   7"});
    const std::string coords_kept = " \n" + at_default("    7", "ALA ", "CA  ");
    const std::string seq_kept = sequence_line("   1", "   7", "ALA ");
    const std::string after_bad = pdb_line({.number = "   9"});
    const std::pair<const char*, std::string> bad_lines[] = {
        {"letters_in_serial_number", pdb_line({.serial = "   ab"})},
        {"letters_in_residue_number", pdb_line({.number = " 1x "})},
        {"not_a_coordinate", pdb_line({.y = "   n/a  "})},
        {"two_points_in_a_coordinate", pdb_line({.z = "1.2.3   "})},
        {"tab_in_residue_number", pdb_line({.number = "\t  8"})},
        {"hetatm_followed_by_x", "HETATMX   1  CA  ALA A   8       1.000   2.000   3.000\n"},
        {"bad_coordinate_of_a_hydrogen", pdb_line({.name = " HB ", .number = "   8", .x = "  12a   "})},
    };
    std::vector<Case> cases;
    for (const auto& [name, line] : bad_lines) {
        cases.push_back({
            .name = name,
            .program = "talvex",
            .before = {{"in.pdb", "HEADER    BAD\n" + before_bad + line + after_bad}},
            .input = "in.pdb\ncoords\nseq\n",
            .out = q1 + q2 + q3,
            .err = report,
            .status = 64,
            .made = {{"coords", coords_kept}, {"seq", seq_kept}},
        });
    }
    return cases;
}

E2E_CASE_SUITE(ConversionFailure, conversion_cases());

// Standard input that cannot be read: a directory.
TEST(ReadFailure, StandardInputIsADirectory) {
    const std::pair<std::string, std::string> programs[] = {
        {"talvex", q1 + "|Is a directory\nsevere (39): error during read, unit 5, file stdin\n"},
        {"merisk", mq1 + "|Is a directory\nsevere (39): error during read, unit -4, file stdin\n"},
    };
    for (const auto& [program, expected] : programs) {
        SCOPED_TRACE(program);
        Workdir dir;
        const RunResult result = run(program, dir, {.input_kind = InputKind::path, .input = "/"});
        EXPECT_EQ(result.out + "|" + result.err, expected);
        EXPECT_EQ(result.status, 39);
        EXPECT_TRUE(dir.contents().empty());
    }
}

// A PDB file whose read the system refuses: the memory of the process
// itself, which is unmapped at offset 0.
TEST(ReadFailure, PdbFileReadRefused) {
    Workdir dir;
    const RunResult result = run("talvex", dir, {.input = "/proc/self/mem\ncoords\nseq\n"});
    EXPECT_EQ(result.out, q1 + q2 + q3);
    EXPECT_EQ(result.err, "Input/output error\nsevere (39): error during read, unit 1, file /proc/self/mem\n");
    EXPECT_EQ(result.status, 39);
    EXPECT_EQ(dir.contents(), (std::map<std::string, std::string>{{"coords", " \n"}, {"seq", ""}}));
}

}  // namespace
}  // namespace e2e
