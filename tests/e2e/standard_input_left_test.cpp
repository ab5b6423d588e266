// Where each program leaves standard input: just after the last line it
// read, whether the run ends normally, at a stop or at a failure, so that
// `{ talvex; cat; } < answers` shows the lines after the answers. A regular
// file is read in blocks and set back after each line; a pipe or a socket
// is read one byte at a time, so that it gives no byte beyond the line.
#include "cases.hpp"
#include "merisk_expected.hpp"
#include "talvex_expected.hpp"

namespace e2e {
namespace {

// talvex's first two questions, and what it reads and makes in each of its runs here.
const std::string& q1 = talvex_expected::first_question;
const std::string& q2 = talvex_expected::second_question;
const std::string& pdb = talvex_expected::one_atom_pdb;
const std::string& coords_made = talvex_expected::one_atom_coordinate_list;
const std::string& seq_made = talvex_expected::one_atom_sequence_list;
const std::string rest = "next line\nlast line\n";

// More than one block of standard input read ahead from a file.
std::string long_rest() {
    std::string text;
    for (int i = 0; i < 400; ++i) text += "line " + std::to_string(i) + " of what follows the answers\n";
    return text;
}

const std::vector<Case> talvex_cases = {
    {
        .name = "talvex_end_of_run",
        .program = "talvex",
        .before = {{"in.pdb", pdb}},
        .input = "in.pdb\ncoords\nseq\n" + rest,
        .out = talvex_expected::questions,
        .made = {{"coords", coords_made}, {"seq", seq_made}},
        .unread_input = rest,
    },
    {
        .name = "talvex_rest_without_line_feed",
        .program = "talvex",
        .before = {{"in.pdb", pdb}},
        .input = "in.pdb\ncoords\nseq\ntail",
        .out = talvex_expected::questions,
        .made = {{"coords", coords_made}, {"seq", seq_made}},
        .unread_input = "tail",
    },
    {
        .name = "talvex_long_rest",
        .program = "talvex",
        .before = {{"in.pdb", pdb}},
        .input = "in.pdb\ncoords\nseq\n" + long_rest(),
        .out = talvex_expected::questions,
        .made = {{"coords", coords_made}, {"seq", seq_made}},
        .unread_input = long_rest(),
    },
    {
        // Columns past 256 are no part of the answer but of its line, which
        // here also spans the blocks read ahead from a file; the last one
        // too, so that its end is where the program leaves the file.
        .name = "talvex_answer_lines_past_256_columns",
        .program = "talvex",
        .before = {{"in.pdb", pdb}},
        .input = "in.pdb" + blanks(5000) + "ignored\ncoords" + blanks(250) + "ignored\nseq" + blanks(5000) +
                 "ignored\n" + rest,
        .out = talvex_expected::questions,
        .made = {{"coords", coords_made}, {"seq", seq_made}},
        .unread_input = rest,
    },
    {
        .name = "talvex_carriage_returns",
        .program = "talvex",
        .before = {{"in.pdb", pdb}},
        .input = "in.pdb\r\ncoords\r\nseq\r\nrest\r\n",
        .out = talvex_expected::questions,
        .made = {{"coords", coords_made}, {"seq", seq_made}},
        .unread_input = "rest\r\n",
    },
    {
        .name = "talvex_missing_pdb_file",
        .program = "talvex",
        .input = "missing.pdb\ncoords\nseq\n",
        .out = q1,
        .err = "No such file or directory\nsevere (29): file not found, unit 1, file {DIR}/missing.pdb\n",
        .status = 29,
        .unread_input = "coords\nseq\n",
    },
    {
        .name = "talvex_existing_coordinate_list",
        .program = "talvex",
        .before = {{"in.pdb", pdb}, {"coords", "kept\n"}},
        .input = "in.pdb\ncoords\nseq\n" + rest,
        .out = q1 + q2,
        .err = "File exists\nsevere (10): cannot overwrite existing file, unit 2, file {DIR}/coords\n",
        .status = 10,
        .unread_input = "seq\n" + rest,
    },
    {
        .name = "talvex_blank_answer",
        .program = "talvex",
        .before = {{"in.pdb", pdb}},
        .input = "in.pdb\n   \n" + rest,
        .out = q1 + q2,
        .err = "severe (43): file name specification error, unit 2, file \"Unknown\"\n",
        .status = 43,
        .unread_input = rest,
    },
    {
        // The Control-Z line is an end of file, taken from the input; what
        // follows it stays.
        .name = "talvex_end_of_file_in_the_dialogue",
        .program = "talvex",
        .before = {{"in.pdb", pdb}},
        .input = "in.pdb\n\x1a\n" + rest,
        .out = q1 + q2,
        .err = "severe (24): end-of-file during read, unit 5, file stdin\n",
        .status = 24,
        .unread_input = rest,
    },
};

E2E_CASE_SUITE_OVER(TalvexStandardInputLeft, talvex_cases, unread_input_kinds);

using namespace merisk_expected;

const std::string coordinate_list = coordinate_title + atom_record("4", "GLY", "N");
const std::string one_region = "00001 00005 A\n";
const std::vector<std::string> one_region_rows = {"                1     5 A"};
const std::string one_exceptional = "CYS   SG    1.8\n";
const std::vector<std::string> one_exceptional_rows = {"  CYS     SG      1.8000"};
const std::string radius_list = radius_line("1", "N", "GLYA", "4", "  1.7000");
const std::string count_line = "       1 atoms output\n";
// The status the merisk tests pin for its too-many stop.
constexpr int too_many_status = 1;

const std::vector<Case> merisk_cases = {
    {
        .name = "merisk_end_of_run",
        .program = "merisk",
        .before = {{"coords", coordinate_list}},
        .input = answers + one_region + "\n" + one_exceptional + "\n" + rest,
        .out = through_title(one_region_rows, one_exceptional_rows) + count_line,
        .made = {{"radii", radius_list}},
        .unread_input = rest,
    },
    {
        .name = "merisk_long_rest",
        .program = "merisk",
        .before = {{"coords", coordinate_list}},
        .input = answers + one_region + "\n" + one_exceptional + "\n" + long_rest(),
        .out = through_title(one_region_rows, one_exceptional_rows) + count_line,
        .made = {{"radii", radius_list}},
        .unread_input = long_rest(),
    },
    {
        // A Control-Z line ends each list as an end of file; the next read
        // takes the line after it.
        .name = "merisk_lists_ended_by_control_z",
        .program = "merisk",
        .before = {{"coords", coordinate_list}},
        .input = answers + one_region + "\x1a\n" + one_exceptional + "\x1a\n" + rest,
        .out = through_title(one_region_rows, one_exceptional_rows) + count_line,
        .made = {{"radii", radius_list}},
        .unread_input = rest,
    },
    {
        // After the typed lists standard input is read no more.
        .name = "merisk_empty_coordinate_list",
        .program = "merisk",
        .before = {{"coords", ""}},
        .input = answers + one_region + "\n" + one_exceptional + "\n" + rest,
        .out = through_region_echo(one_region_rows) + exceptional_prompts + exceptional_echo(one_exceptional_rows) +
               standard_table_echo,
        .err = "severe (24): end-of-file during read, unit 1, file {DIR}/coords\n",
        .status = 24,
        .made = {{"radii", ""}},
        .unread_input = rest,
    },
    {
        .name = "merisk_missing_coordinate_list",
        .program = "merisk",
        .input = "missing\nradii\n" + one_region + "\n",
        .out = first_question,
        .err = "No such file or directory\nsevere (29): file not found, unit 1, file {DIR}/missing\n",
        .status = 29,
        .unread_input = "radii\n" + one_region + "\n",
    },
    {
        .name = "merisk_existing_radius_list",
        .program = "merisk",
        .before = {{"coords", coordinate_list}, {"radii", "kept\n"}},
        .input = answers + one_region + "\n",
        .out = questions,
        .err = "File exists\nsevere (10): cannot overwrite existing file, unit 2, file {DIR}/radii\n",
        .status = 10,
        .unread_input = one_region + "\n",
    },
    {
        .name = "merisk_end_of_file_at_second_answer",
        .program = "merisk",
        .before = {{"coords", coordinate_list}},
        .input = "coords\n\x1a\nradii\n" + rest,
        .out = questions,
        .err = "severe (24): end-of-file during read, unit -4, file stdin\n",
        .status = 24,
        .unread_input = "radii\n" + rest,
    },
    {
        .name = "merisk_region_line_not_a_number",
        .program = "merisk",
        .before = {{"coords", coordinate_list}},
        .input = answers + one_region + "1 5 A\n" + rest,
        .out = questions + region_instructions,
        .err = "severe (64): input conversion error, unit 5, file stdin\n",
        .status = 64,
        .made = {{"radii", ""}},
        .unread_input = rest,
    },
    {
        // The exceptional-radius lines are left for whoever reads next.
        .name = "merisk_no_regions",
        .program = "merisk",
        .before = {{"coords", coordinate_list}},
        .input = answers + "\n" + one_exceptional + "\n",
        .out = through_region_echo({}),
        .err = no_regions_stop,
        .made = {{"radii", ""}},
        .unread_input = one_exceptional + "\n",
    },
    {
        // The stop comes right after the thirtieth entry, before the line
        // that would end the list is read.
        .name = "merisk_thirty_exceptional_radii",
        .program = "merisk",
        .before = {{"coords", coordinate_list}},
        .input = [] {
            std::string typed = answers + one_region + "\n";
            for (int i = 0; i < 30; ++i) typed += one_exceptional;
            return typed + "\n" + rest;
        }(),
        .out = through_region_echo(one_region_rows) + exceptional_prompts + too_many_stop,
        .status = too_many_status,
        .made = {{"radii", ""}},
        .unread_input = "\n" + rest,
    },
};

E2E_CASE_SUITE_OVER(MeriskStandardInputLeft, merisk_cases, unread_input_kinds);

// How standard input is read, seen in the read calls the process makes: a
// terminal, a pipe and a socket one byte per call, a file in blocks. The
// first answer is a long line, so that either way shows plainly.
class StandardInputReads : public testing::TestWithParam<std::tuple<std::string, InputKind>> {};

TEST_P(StandardInputReads, OneByteAtATimeExceptFromAFile) {
    const auto& [program, kind] = GetParam();
    Workdir dir;
    dir.write("in", program == "talvex" ? pdb : coordinate_list);
    const std::string input = program == "talvex" ? "in" + blanks(3000) + "\ncoords\nseq\n"
                                                  : "in" + blanks(3000) + "\nradii\n" + one_region + "\n\n";
    const RunResult result = run(program, dir, {.input_kind = kind, .input = input});
    ASSERT_EQ(result.status, 0) << result.err;
    if (!result.read_calls) GTEST_SKIP() << "the system does not count the read calls of a process";
    if (kind == InputKind::file) {
        // Loading the program, and a sanitizer's runtime, add a few dozen.
        EXPECT_LT(*result.read_calls, static_cast<long>(input.size() / 10)) << "standard input on a file is read in blocks";
    } else {
        EXPECT_GE(*result.read_calls, static_cast<long>(input.size())) << "one read call per byte";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, StandardInputReads,
                         testing::Combine(testing::Values("talvex", "merisk"),
                                          testing::Values(InputKind::file, InputKind::pipe, InputKind::socket,
                                                          InputKind::terminal)),
                         [](const testing::TestParamInfo<std::tuple<std::string, InputKind>>& info) {
                             return std::get<0>(info.param) + "_" + input_kind_name(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace e2e
