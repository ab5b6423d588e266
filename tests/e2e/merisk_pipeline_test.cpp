// The pipeline: talvex turns the bundled PDB structure into a coordinate
// list, merisk turns that into a radius list. The expected radius list is
// worked out here from the PDB text itself.
#include <algorithm>
#include <sstream>

#include "cases.hpp"
#include "merisk_expected.hpp"

namespace e2e {
namespace {

using namespace merisk_expected;

struct HeavyAtom {
    std::string atom;     // left-justified, 4 characters
    std::string residue;  // columns 18-21
    int number = 0;       // columns 23-26
    std::string xyz;      // the three coordinates as merisk writes them
};

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The heavy atoms of a PDB text, in file order. The file's coordinates have
// three decimals, which come back with two more zeros.
std::vector<HeavyAtom> heavy_atoms(const std::string& pdb) {
    std::vector<HeavyAtom> atoms;
    std::istringstream in(pdb);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("ATOM", 0) != 0 && line.rfind("HETATM", 0) != 0) continue;
        line.resize(std::max<std::size_t>(line.size(), 80), ' ');
        HeavyAtom atom;
        atom.atom = line.substr(12, 4);
        for (int shift = 0; shift < 3 && atom.atom[0] == ' '; ++shift) atom.atom = atom.atom.substr(1) + " ";
        if (std::string("HD123").find(atom.atom[0]) != std::string::npos) continue;
        atom.residue = line.substr(17, 4);
        atom.number = std::stoi(trimmed(line.substr(22, 4)));
        for (std::size_t column : {30, 38, 46}) atom.xyz += right(trimmed(line.substr(column, 8)) + "00", 10);
        atoms.push_back(atom);
    }
    return atoms;
}

struct Region {
    int first, last;
    char ident;
};
const std::vector<Region> regions = {{2, 4, 'A'}, {9, 14, 'B'}, {12, 13, 'C'}};
const std::string typed_regions = "00002 00004 A\n00009 00014 B\n00012 00013 C\n\n";

struct Exceptional {
    std::string residue, atom, radius;  // the radius as the radius list shows it
};
const std::vector<Exceptional> exceptional = {
    {"CYS ", "SG  ", "  2.0500"}, {"    ", "OG1 ", "  1.5500"}, {"HIS ", "ND1 ", "  1.6500"}};
const std::string typed_exceptional = "CYS   SG    2.05\n      OG1   1.55\nHIS   ND1   1.65\n\n";

std::string radius_for(const HeavyAtom& atom) {
    for (const auto& entry : exceptional)
        if (entry.atom == atom.atom && (entry.residue == atom.residue || entry.residue == "    ")) return entry.radius;
    switch (atom.atom[0]) {
        case 'C': return "  1.9000";
        case 'N': return "  1.7000";
        case 'O': return "  1.4000";
        case 'S': return "  1.8000";
    }
    ADD_FAILURE() << "no radius in this test for atom " << atom.atom;
    return "";
}

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

class MeriskPipeline : public testing::TestWithParam<InputKind> {};

TEST_P(MeriskPipeline, RadiusListOfExampleStructure) {
    const std::string pdb_path = example_path("1a1p.pdb");
    Workdir dir;
    RunOptions talvex_options;
    talvex_options.input_kind = GetParam();
    talvex_options.input = pdb_path + "\ncoords\nseq\n";
    const RunResult talvex = run("talvex", dir, talvex_options);
    ASSERT_FALSE(talvex.timed_out);
    ASSERT_EQ(talvex.status, 0) << talvex.err;
    ASSERT_EQ(talvex.err, "");

    const std::vector<HeavyAtom> atoms = heavy_atoms(read_file(pdb_path));
    const std::string coords = read_file(dir.file("coords"));
    ASSERT_EQ(split_lines(coords).size(), atoms.size() + 1) << "the coordinate list holds its title and every heavy atom";

    RunOptions options;
    options.input_kind = GetParam();
    options.input = answers + typed_regions + typed_exceptional;
    const RunResult merisk = run("merisk", dir, options);
    ASSERT_FALSE(merisk.timed_out);

    std::vector<std::string> expected;
    for (const auto& atom : atoms) {
        for (const auto& region : regions) {
            if (atom.number < region.first || atom.number > region.last) continue;
            expected.push_back(radius_line(std::to_string(expected.size() + 1), atom.atom,
                                           atom.residue.substr(0, 3) + region.ident, std::to_string(atom.number),
                                           radius_for(atom), atom.xyz));
            expected.back().pop_back();  // the line feed
            break;
        }
    }
    ASSERT_GT(expected.size(), 50u);

    EXPECT_EQ(merisk.out, through_title({"                2     4 A", "                9    14 B", "               12    13 C"},
                                        {"  CYS     SG      2.0500", "          OG1     1.5500",
                                         "  HIS     ND1     1.6500"}) +
                              right(std::to_string(expected.size()), 8) + " atoms output\n");
    EXPECT_EQ(merisk.err, "");
    EXPECT_EQ(merisk.status, 0);

    const auto files = dir.contents();
    EXPECT_EQ(files.size(), 3u);
    EXPECT_TRUE(files.at("coords") == coords) << "merisk changed the coordinate list";
    const std::vector<std::string> radii = split_lines(files.at("radii"));
    ASSERT_EQ(radii.size(), expected.size());
    for (std::size_t i = 0; i < radii.size(); ++i) EXPECT_EQ(radii[i], expected[i]) << "radius list line " << i + 1;
    EXPECT_EQ(files.at("radii").back(), '\n');
}

INSTANTIATE_TEST_SUITE_P(InputKinds, MeriskPipeline, testing::ValuesIn(all_input_kinds),
                         [](const testing::TestParamInfo<InputKind>& info) { return input_kind_name(info.param); });

}  // namespace
}  // namespace e2e
