// A refused write on each output of both programs, at a chosen record:
// standard output on a regular file under a file-size limit that ends it
// right after the lines before, and files past such a limit. Each gives the
// system reason line, the report with the output's file number and name,
// exit status 38, and leaves every file with the records written before.
#include <chrono>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "cases.hpp"
#include "merisk_expected.hpp"
#include "talvex_expected.hpp"

namespace e2e {
namespace {

std::string refused(int unit, const std::string& name) {
    return "File too large\nsevere (38): error during write, unit " + std::to_string(unit) + ", file " + name + "\n";
}

using talvex_expected::at_default;
using talvex_expected::pdb_line;
using talvex_expected::sequence_line;

// talvex's first two questions.
const std::string& q1 = talvex_expected::first_question;
const std::string& q2 = talvex_expected::second_question;
const std::string pdb = pdb_line({}) + pdb_line({.name = " CB "});

// Standard output ends at the limit, right after the lines of `out`: the
// next record written to it is refused whole.
struct RefusedOutput {
    Case c;
    std::optional<long> limit;  // for a file; standard output is then not limited
};

void PrintTo(const RefusedOutput& r, std::ostream* os) { *os << r.c.name; }

using namespace merisk_expected;

const std::string coordinate_list = coordinate_title + atom_record("4", "GLY", "N") + atom_record("4", "GLY", "CA") +
                                    atom_record("9", "LYS", "NZ");
const std::string lists = answers + "00001 00005 A\n\nCYS   SG    1.8\n\n";
const std::vector<std::string> region_rows = {"                1     5 A"};
const std::vector<std::string> exceptional_rows = {"  CYS     SG      1.8000"};
const std::string two_radius_lines =
    radius_line("1", "N", "GLYA", "4", "  1.7000") + radius_line("2", "CA", "GLYA", "4", "  1.9000");
const std::string first_region_instructions =
    "  Give residue regions as 5-digit numbers\n"
    "  separated by space\n";

std::string twenty_regions() {
    std::string typed;
    for (int i = 0; i < 20; ++i) typed += "00001 00005 A\n";
    return typed + "\n";
}

const std::vector<RefusedOutput> refused_outputs = {
    {{
        .name = "talvex_second_question",
        .program = "talvex",
        .before = {{"in.pdb", pdb}},
        .input = "in.pdb\ncoords\nseq\n",
        .out = q1,
        .err = refused(6, "stdout"),
        .status = 38,
    }},
    {{
        .name = "talvex_third_question",
        .program = "talvex",
        .before = {{"in.pdb", pdb}},
        .input = "in.pdb\ncoords\nseq\n",
        .out = q1 + q2,
        .err = refused(6, "stdout"),
        .status = 38,
        .made = {{"coords", ""}},
    }},
    {{
        // The first record of the coordinate list, its title line.
        .name = "talvex_coordinate_list_title",
        .program = "talvex",
        .before = {{"in.pdb", pdb}},
        .input = "in.pdb\ncoords\nseq\n",
        .out = talvex_expected::questions,
        .err = refused(2, "{DIR}/coords"),
        .status = 38,
        .made = {{"coords", ""}, {"seq", ""}},
    }, 0},
    {{
        .name = "merisk_second_question",
        .program = "merisk",
        .before = {{"coords", coordinate_list}},
        .input = lists,
        .out = first_question,
        .err = refused(-1, "stdout"),
        .status = 38,
    }},
    {{
        .name = "merisk_third_region_instruction",
        .program = "merisk",
        .before = {{"coords", coordinate_list}},
        .input = lists,
        .out = questions + first_region_instructions,
        .err = refused(-1, "stdout"),
        .status = 38,
        .made = {{"radii", ""}},
    }},
    {{
        .name = "merisk_first_exceptional_prompt",
        .program = "merisk",
        .before = {{"coords", coordinate_list}},
        .input = lists,
        .out = through_region_echo(region_rows),
        .err = refused(-1, "stdout"),
        .status = 38,
        .made = {{"radii", ""}},
    }},
    {{
        .name = "merisk_region_echo",
        .program = "merisk",
        .before = {{"coords", coordinate_list}},
        .input = lists,
        .out = questions + region_instructions,
        .err = refused(6, "stdout"),
        .status = 38,
        .made = {{"radii", ""}},
    }},
    {{
        .name = "merisk_exceptional_echo_row",
        .program = "merisk",
        .before = {{"coords", coordinate_list}},
        .input = lists,
        .out = through_region_echo(region_rows) + exceptional_prompts + exceptional_echo({}),
        .err = refused(6, "stdout"),
        .status = 38,
        .made = {{"radii", ""}},
    }},
    {{
        // The empty line before the title goes out; the title line is refused.
        .name = "merisk_title_echo",
        .program = "merisk",
        .before = {{"coords", coordinate_list}},
        .input = lists,
        .out = through_region_echo(region_rows) + exceptional_prompts + exceptional_echo(exceptional_rows) +
               standard_table_echo + "\n",
        .err = refused(6, "stdout"),
        .status = 38,
        .made = {{"radii", ""}},
    }},
    {{
        .name = "merisk_count_line",
        .program = "merisk",
        .before = {{"coords", coordinate_list}},
        .input = answers + "00001 00005 A\n\n\n",
        .out = through_title(region_rows, {}),
        .err = refused(6, "stdout"),
        .status = 38,
        .made = {{"radii", two_radius_lines}},
    }},
    {{
        // The third line of the message, after its two empty lines.
        .name = "merisk_unknown_atom_type_message",
        .program = "merisk",
        .before = {{"coords", coordinate_title + atom_record("4", "GLY", "N") + atom_record("4", "GLY", "HA")}},
        .input = answers + "00001 00005 A\n\n\n",
        .out = through_title(region_rows, {}) + "\n\n",
        .err = refused(6, "stdout"),
        .status = 38,
        .made = {{"radii", radius_line("1", "N", "GLYA", "4", "  1.7000")}},
    }},
    {{
        .name = "merisk_too_many_message",
        .program = "merisk",
        .before = {{"coords", coordinate_list}},
        .input = answers + twenty_regions(),
        .out = questions + region_instructions + "\n\n",
        .err = refused(6, "stdout"),
        .status = 38,
        .made = {{"radii", ""}},
    }},
    {{
        // The third line of the radius list; the count line never comes.
        .name = "merisk_radius_list",
        .program = "merisk",
        .before = {{"coords", coordinate_list}},
        .input = answers + "00001 00010 A\n\n\n",
        .out = through_title({"                1    10 A"}, {}),
        .err = refused(2, "{DIR}/radii"),
        .status = 38,
        .made = {{"radii", radius_line("1", "N", "GLYA", "4", "  1.7000") +
                               radius_line("2", "CA", "GLYA", "4", "  1.9000")}},
    }, static_cast<long>(two_radius_lines.size())},
};

class WriteRefused : public testing::TestWithParam<std::tuple<RefusedOutput, InputKind>> {};

TEST_P(WriteRefused, ReportAndRecordsBefore) {
    const auto& [refusal, kind] = GetParam();
    RunOptions options;
    options.input_kind = kind;
    if (refusal.limit) {
        options.file_size_limit = *refusal.limit;
    } else {
        options.output_kind = OutputKind::regular_file;
        options.file_size_limit = static_cast<long>(refusal.c.out.size());
    }
    expect_case(refusal.c, options);
}

INSTANTIATE_TEST_SUITE_P(Outputs, WriteRefused,
                         testing::Combine(testing::ValuesIn(refused_outputs), testing::ValuesIn(all_input_kinds)),
                         [](const testing::TestParamInfo<std::tuple<RefusedOutput, InputKind>>& info) {
                             return std::get<0>(info.param).c.name + "_" +
                                    input_kind_name(std::get<1>(info.param));
                         });

// Waits until the file holds `size` bytes; false after 15 seconds, within
// the run's own timeout.
bool wait_for_size(const std::string& path, long size) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < deadline) {
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0 && info.st_size == size) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// The sequence list always stays shorter than the coordinate list, so a
// limit set from the start would refuse the coordinate list first. Here the
// PDB file is a named pipe, fed in two parts; between them the limit is set
// to what the sequence list holds, so that its next line is refused.
TEST(WriteRefusedSequenceList, AtItsThirdLine) {
    const std::string first_part = pdb_line({}) + pdb_line({.name = " CB "}) +
                                   pdb_line({.name = " N  ", .residue = "GLY ", .number = "   2"});
    const std::string second_part = pdb_line({.name = " OG ", .residue = "SER ", .number = "   3"});
    const std::string seq_before = sequence_line("   1", "   1", "ALA ") + sequence_line("   2", "   2", "GLY ");
    const std::string coords_before =
        " \n" + at_default("    1", "ALA ", "CA  ") + at_default("    1", "ALA ", "CB  ") +
        at_default("    2", "GLY ", "N   ");
    for (InputKind kind : all_input_kinds) {
        SCOPED_TRACE(input_kind_name(kind));
        Workdir dir;
        ASSERT_EQ(::mkfifo(dir.file("in.pdb").c_str(), 0600), 0);
        bool limit_set = false;
        RunOptions options{.input_kind = kind, .input = "in.pdb\ncoords\nseq\n"};
        options.file_size_limit = 1L << 30;  // the standard streams are then pipes, never limited
        options.timeout_seconds = 30;
        options.while_running = [&](pid_t program) {
            // Opened for reading and writing, this end never waits for the
            // program, and the program's open finds a writer at once.
            const int pdb = ::open(dir.file("in.pdb").c_str(), O_RDWR);
            if (pdb < 0) return;
            if (::write(pdb, first_part.data(), first_part.size()) == static_cast<ssize_t>(first_part.size()) &&
                wait_for_size(dir.file("seq"), static_cast<long>(seq_before.size())) &&
                wait_for_size(dir.file("coords"), static_cast<long>(coords_before.size()))) {
                const rlim_t at = seq_before.size();
                const struct rlimit limit {at, at};
                limit_set = ::prlimit(program, RLIMIT_FSIZE, &limit, nullptr) == 0;
            }
            [[maybe_unused]] ssize_t fed = ::write(pdb, second_part.data(), second_part.size());
            ::close(pdb);
        };
        const RunResult result = run("talvex", dir, options);
        ASSERT_TRUE(limit_set) << "the first part was not written as expected";
        EXPECT_EQ(result.out, talvex_expected::questions);
        EXPECT_EQ(result.err, expand(refused(4, "{DIR}/seq"), dir, result));
        EXPECT_EQ(result.status, 38);
        EXPECT_EQ(dir.contents(), (std::map<std::string, std::string>{
                                      {"in.pdb", "<other>"}, {"coords", coords_before}, {"seq", seq_before}}));
    }
}

}  // namespace
}  // namespace e2e
