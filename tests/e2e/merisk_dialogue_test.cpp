// merisk: the dialogue line by line, one whole dialogue from one input, the
// title read and the count line.
#include "cases.hpp"
#include "merisk_expected.hpp"

namespace e2e {
namespace {

using namespace merisk_expected;

struct ShownLine {
    std::string text;
    std::size_t columns;
};

// A short run, every line of its standard output with the width a user sees.
const std::vector<ShownLine> short_run_lines = {
    {"  Please Enter Input File Name: ", 32},
    {"  Please Enter Output File Name: ", 33},
    {"  Give residue regions as 5-digit numbers", 41},
    {"  separated by space", 20},
    {"       Then a blank line to finish: ", 36},
    {"       eg.   00001 00005   <LF>", 31},
    {"             00008 00010  <LF><LF>", 34},
    {"", 0},
    {" Residue number regions and identifier:", 39},
    {"", 0},
    {"                1     5 A", 25},
    {"", 0},
    {" Give exceptional residue info: res, atom, rad ", 47},
    {" Then blank line to finish:", 27},
    {" Exceptional radii", 18},
    {" Residue  atom  radius", 22},
    {"  CYS     SG      1.8000", 24},
    {"", 0},
    {" Standard atom types:", 21},
    {"", 0},
    {"               C    N    O    S    P    M    I     ", 51},
    {"", 0},
    {" Radius(A)    1.9  1.7  1.4  1.8  1.8  1.7  2.0  0.0", 52},
    {"", 0},
    {" Title from input coordinate file: " + blanks(256), 291},
    {"       1 atoms output", 21},
};

class MeriskShownLines : public testing::TestWithParam<InputKind> {};

TEST_P(MeriskShownLines, EachLineHasItsTextAndWidth) {
    std::string joined;
    for (const auto& line : short_run_lines) {
        ASSERT_EQ(line.text.size(), line.columns) << "expected line \"" << line.text << "\"";
        joined += line.text + "\n";
    }
    // The named texts the other cases are built from give the same lines.
    ASSERT_EQ(joined, through_title({"                1     5 A"}, {"  CYS     SG      1.8000"}) +
                          "       1 atoms output\n");

    Workdir dir;
    dir.write("coords", coordinate_title + atom_record("3", "CYS", "SG"));
    RunOptions options;
    options.input_kind = GetParam();
    options.input = answers + "00001 00005 A\n\nCYS   SG    1.8\n\n";
    const RunResult result = run("merisk", dir, options);
    ASSERT_FALSE(result.timed_out);
    const std::vector<std::string> shown = split_lines(result.out);
    ASSERT_EQ(shown.size(), short_run_lines.size()) << result.out;
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], short_run_lines[i].text) << "line " << i + 1 << " of standard output";
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(read_file(dir.file("radii")), radius_line("1", "SG", "CYSA", "3", "  1.8000"));
}

INSTANTIATE_TEST_SUITE_P(InputKinds, MeriskShownLines, testing::ValuesIn(all_input_kinds),
                         [](const testing::TestParamInfo<InputKind>& info) { return input_kind_name(info.param); });

const std::string title_300 = [] {
    std::string title;
    for (int i = 0; i < 30; ++i) title += "Title-" + std::to_string(i % 10) + "...";
    return title;
}();

const std::vector<Case> merisk_dialogue_cases = {
    {
        // The region echo to the title echo exactly as a user sees them, for
        // two regions, two exceptional radii and the title talvex writes.
        .name = "tables_and_title_echoed",
        .program = "merisk",
        .before = {{"coords", coordinate_title}},
        .input = answers + "00001 00005 A\n00008 00010 B\n\nCYS   SG    1.8\n      FE    1.5\n\n",
        .out = questions + region_instructions +
               lines({"",
                      " Residue number regions and identifier:",
                      "",
                      "                1     5 A",
                      "                8    10 B",
                      "",
                      " Give exceptional residue info: res, atom, rad ",
                      " Then blank line to finish:",
                      " Exceptional radii",
                      " Residue  atom  radius",
                      "  CYS     SG      1.8000",
                      "          FE      1.5000",
                      "",
                      " Standard atom types:",
                      "",
                      "               C    N    O    S    P    M    I     ",
                      "",
                      " Radius(A)    1.9  1.7  1.4  1.8  1.8  1.7  2.0  0.0",
                      "",
                      " Title from input coordinate file: " + blanks(256),
                      "       0 atoms output"}),
        .made = {{"radii", ""}},
    },
    {
        // Answers and both lists follow one another with no blank line in
        // between; a line lost or read twice shows in the echoes and the list.
        .name = "whole_dialogue_from_one_input",
        .program = "merisk",
        .before = {{"coords", coordinate_title + atom_record("2", "CYS", "SG") + atom_record("9", "FE2", "FE") +
                                  atom_record("9", "FE2", "C")}},
        .input = answers + "00001 00005 A\n00008 00010 B\n\nCYS   SG    1.8\n      FE    1.5\n\n",
        .out = through_title({"                1     5 A", "                8    10 B"},
                             {"  CYS     SG      1.8000", "          FE      1.5000"}) +
               "       3 atoms output\n",
        .made = {{"radii", radius_line("1", "SG", "CYSA", "2", "  1.8000") +
                               radius_line("2", "FE", "FE2B", "9", "  1.5000") +
                               radius_line("3", "C", "FE2B", "9", "  1.9000")}},
    },
    {
        // Every line of standard input ends in a carriage return and a line
        // feed: the carriage returns are dropped, so the blank lines still end
        // the lists and the radius still reads as a number.
        .name = "input_lines_ending_in_carriage_returns",
        .program = "merisk",
        .before = {{"coords", coordinate_title + atom_record("2", "CYS", "SG")}},
        .input = "coords\r\nradii\r\n00001 00005 A\r\n\r\nCYS   SG    1.8\r\n\r\n",
        .out = through_title({"                1     5 A"}, {"  CYS     SG      1.8000"}) + "       1 atoms output\n",
        .made = {{"radii", radius_line("1", "SG", "CYSA", "2", "  1.8000")}},
    },
    {
        .name = "empty_coordinate_list_fails_at_title",
        .program = "merisk",
        .before = {{"coords", ""}},
        .input = answers + "00001 00005 A\n\nCYS   SG    1.8\n\n",
        .out = through_region_echo({"                1     5 A"}) + exceptional_prompts +
               exceptional_echo({"  CYS     SG      1.8000"}) + standard_table_echo,
        .err = "severe (24): end-of-file during read, unit 1, file {DIR}/coords\n",
        .status = 24,
        .made = {{"radii", ""}},
    },
    {
        .name = "coordinate_list_of_title_only",
        .program = "merisk",
        .before = {{"coords", coordinate_title}},
        .input = answers + "00001 00005 A\n\n\n",
        .out = through_title({"                1     5 A"}, {}) + "       0 atoms output\n",
        .made = {{"radii", ""}},
    },
    {
        // An empty first line is a title like any other: 256 blanks.
        .name = "empty_title_line",
        .program = "merisk",
        .before = {{"coords", "\n" + atom_record("1", "GLY", "N")}},
        .input = answers + "00001 00005 A\n\n\n",
        .out = through_title({"                1     5 A"}, {}) + "       1 atoms output\n",
        .made = {{"radii", radius_line("1", "N", "GLYA", "1", "  1.7000")}},
    },
    {
        // A title of 300 characters shows its first 256; the line after it
        // is still the first atom record.
        .name = "long_title_cut_at_256",
        .program = "merisk",
        .before = {{"coords", title_300 + "\n" + atom_record("1", "GLY", "N")}},
        .input = answers + "00001 00005 A\n\n\n",
        .out = through_title({"                1     5 A"}, {}, title_echo(title_300.substr(0, 256))) +
               "       1 atoms output\n",
        .made = {{"radii", radius_line("1", "N", "GLYA", "1", "  1.7000")}},
    },
    {
        // A title line without any atom record after it, and without its
        // line feed, is still the title.
        .name = "title_without_line_feed",
        .program = "merisk",
        .before = {{"coords", "TITLE"}},
        .input = answers + "00001 00005 A\n\n\n",
        .out = through_title({"                1     5 A"}, {}, title_echo("TITLE" + blanks(251))) +
               "       0 atoms output\n",
        .made = {{"radii", ""}},
    },
};

E2E_CASE_SUITE(MeriskDialogue, merisk_dialogue_cases);

}  // namespace
}  // namespace e2e
