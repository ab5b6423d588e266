// Every record the programs write reaches the system in one write call,
// line feed included: on standard output, seen as a socket that keeps each
// write as one message, and in the files, seen in the count of write calls.
#include "cases.hpp"
#include "merisk_expected.hpp"
#include "talvex_expected.hpp"

namespace e2e {
namespace {

using namespace merisk_expected;
using talvex_expected::at_default;
using talvex_expected::coordinate_record;
using talvex_expected::pdb_line;
using talvex_expected::sequence_line;

// Each line with its line feed: the messages one write per record gives.
std::vector<std::string> records_of(const std::string& text) {
    std::vector<std::string> each;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        each.push_back(text.substr(at, next - at));
        at = next;
    }
    return each;
}

std::size_t line_count(const std::string& text) { return records_of(text).size(); }

const std::string three_residues =
    pdb_line({}) + pdb_line({.name = " CB "}) + pdb_line({.name = " N  ", .residue = "GLY ", .number = "   2"}) +
    pdb_line({.name = " HA ", .residue = "GLY ", .number = "   2"}) +
    pdb_line({.name = " OG ", .residue = "SER ", .number = "   3", .x = "-123.456"});

const std::string four_atoms = coordinate_title + atom_record("4", "GLY", "N") + atom_record("4", "GLY", "CA") +
                               atom_record("9", "LYS", "NZ") + atom_record("12", "ALA", "C");
const std::string two_regions_lys = answers + "00001 00005 A\n00008 00010 B\n\nLYS   NZ    2.05\n      SG    1.8\n\n";
const std::vector<std::string> two_region_rows = {"                1     5 A", "                8    10 B"};
const std::vector<std::string> lys_rows = {"  LYS     NZ      2.0500", "          SG      1.8000"};

std::string typed_regions(int n) {
    std::string typed;
    for (int i = 1; i <= n; ++i) typed += "00001 00005 A\n";
    return typed;
}

const std::vector<Case> record_write_cases = {
    {
        .name = "talvex_run",
        .program = "talvex",
        .before = {{"in.pdb", "HEADER    WRITES\n" + three_residues + "END\n"}},
        .input = "in.pdb\ncoords\nseq\n",
        .out = talvex_expected::questions,
        .made = {{"coords", " \n" + at_default("    1", "ALA ", "CA  ") + at_default("    1", "ALA ", "CB  ") +
                                at_default("    2", "GLY ", "N   ") +
                                coordinate_record("-123.45600", "   2.00000", "   3.00000", "    3", "SER ", "OG  ")},
                 {"seq", sequence_line("   1", "   1", "ALA ") + sequence_line("   2", "   2", "GLY ") +
                             sequence_line("   3", "   3", "SER ")}},
    },
    {
        // The questions, instruction lines, prompts, every echo (the title
        // line of 291 columns among them) and the count line.
        .name = "merisk_run",
        .program = "merisk",
        .before = {{"coords", four_atoms}},
        .input = two_regions_lys,
        .out = through_title(two_region_rows, lys_rows) + "       3 atoms output\n",
        .made = {{"radii", radius_line("1", "N", "GLYA", "4", "  1.7000") + radius_line("2", "CA", "GLYA", "4", "  1.9000") +
                               radius_line("3", "NZ", "LYSB", "9", "  2.0500")}},
    },
    {
        // One layout of record ends and literal text gives five records.
        .name = "merisk_too_many_regions",
        .program = "merisk",
        .before = {{"coords", four_atoms}},
        .input = answers + typed_regions(20) + "\n",
        .out = questions + region_instructions + too_many_stop,
        .status = 1,
        .made = {{"radii", ""}},
    },
    {
        .name = "merisk_unknown_atom_type",
        .program = "merisk",
        .before = {{"coords", coordinate_title + atom_record("4", "GLY", "N") + atom_record("4", "GLY", "HA")}},
        .input = answers + "00001 00005 A\n\n\n",
        .out = through_title({"                1     5 A"}, {}) + "\n\n !!!! Unknown atom type :GLY      4  HA  \n\n",
        .status = 1,
        .made = {{"radii", radius_line("1", "N", "GLYA", "4", "  1.7000")}},
    },
};

class RecordWrites : public testing::TestWithParam<Case> {};

TEST_P(RecordWrites, StandardOutputOneMessagePerRecord) {
    const Case& c = GetParam();
    Workdir dir;
    for (const auto& [name, content] : c.before) dir.write(name, content);
    const RunResult result = run(c.program, dir, {.input = c.input, .output_kind = OutputKind::seqpacket});
    EXPECT_EQ(result.out_messages, records_of(c.out));
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.status, c.status);
}

// Standard output on a file: the write calls are as many as the lines of
// standard output and of every file made, so no record is split or joined.
TEST_P(RecordWrites, OneWriteCallPerRecordInEveryFile) {
    const Case& c = GetParam();
    Workdir dir;
    for (const auto& [name, content] : c.before) dir.write(name, content);
    const RunResult result = run(c.program, dir, {.input = c.input});
    ASSERT_EQ(result.status, c.status) << result.err;
    ASSERT_EQ(result.err, "");
    if (!result.write_calls) GTEST_SKIP() << "the system does not count the write calls of a process";
    std::size_t records = line_count(result.out);
    for (const auto& [name, content] : c.made) {
        EXPECT_EQ(dir.contents()[name], content) << name;
        records += line_count(content);
    }
    EXPECT_EQ(*result.write_calls, static_cast<long>(records));
}

INSTANTIATE_TEST_SUITE_P(Runs, RecordWrites, testing::ValuesIn(record_write_cases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
