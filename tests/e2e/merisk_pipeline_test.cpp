// The pipeline on the bundled structure, run as examples/run runs it: talvex
// turns a copy of examples/1a1p.pdb into a coordinate list and a sequence
// list, then merisk, in the same directory, turns that coordinate list into
// a radius list. Every stream and every file is compared byte for byte with
// the expected files in golden/1a1p/. Those were written by the programs
// once and then read line by line against the file layouts (see the
// README there); nothing here works them out again, so a fault in a rule
// cannot repeat itself in its own expectation.
#include <map>
#include <string>

#include "cases.hpp"

namespace e2e {
namespace {

std::string golden(const std::string& name) { return read_file(std::string(GOLDEN_DIR) + "/1a1p/" + name); }

RunResult run_with(const std::string& program, const Workdir& dir, InputKind kind, const std::string& input) {
    RunOptions options;
    options.input_kind = kind;
    options.input = input;
    return run(program, dir, options);
}

class MeriskPipeline : public testing::TestWithParam<InputKind> {};

TEST_P(MeriskPipeline, ExampleStructureThroughBothPrograms) {
    const std::string pdb = read_file(example_path("1a1p.pdb"));
    const std::string coords = golden("1a1p.coords");
    const std::string seq = golden("1a1p.seq");
    Workdir dir;
    dir.write("1a1p.pdb", pdb);

    const RunResult talvex = run_with("talvex", dir, GetParam(), golden("talvex-answers.txt"));
    ASSERT_FALSE(talvex.timed_out);
    EXPECT_EQ(talvex.out, golden("talvex.out"));
    EXPECT_EQ(talvex.err, "");
    EXPECT_EQ(talvex.status, 0);
    ASSERT_EQ(dir.contents(), (std::map<std::string, std::string>{
                                  {"1a1p.pdb", pdb}, {"1a1p.coords", coords}, {"1a1p.seq", seq}}));

    // merisk reads the coordinate list that talvex has just left behind and
    // must leave it, and every other file, as it was.
    const RunResult merisk = run_with("merisk", dir, GetParam(), golden("merisk-answers.txt"));
    ASSERT_FALSE(merisk.timed_out);
    EXPECT_EQ(merisk.out, golden("merisk.out"));
    EXPECT_EQ(merisk.err, "");
    EXPECT_EQ(merisk.status, 0);
    EXPECT_EQ(dir.contents(),
              (std::map<std::string, std::string>{{"1a1p.pdb", pdb},
                                                  {"1a1p.coords", coords},
                                                  {"1a1p.seq", seq},
                                                  {"1a1p.radii", golden("1a1p.radii")}}));
}

INSTANTIATE_TEST_SUITE_P(InputKinds, MeriskPipeline, testing::ValuesIn(all_input_kinds),
                         [](const testing::TestParamInfo<InputKind>& info) { return input_kind_name(info.param); });

}  // namespace
}  // namespace e2e
