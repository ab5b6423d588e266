#include "cases.hpp"

namespace e2e {

void expect_case(const Case& c, InputKind kind) {
    Workdir dir;
    for (const auto& [name, content] : c.before) dir.write(name, content);
    RunOptions options;
    options.input_kind = kind;
    options.input = c.input;
    const RunResult result = run(c.program, dir, options);
    ASSERT_FALSE(result.timed_out) << c.name << ": the run did not end";
    EXPECT_EQ(result.out, expand(c.out, dir, result)) << c.name << ": standard output";
    EXPECT_EQ(result.err, expand(c.err, dir, result)) << c.name << ": standard error";
    EXPECT_EQ(result.status, c.status) << c.name << ": exit status";
    std::map<std::string, std::string> expected = c.before;
    for (const auto& [name, content] : c.made) expected[name] = expand(content, dir, result);
    EXPECT_EQ(dir.contents(), expected) << c.name << ": the files left behind";
}

std::string case_param_name(const testing::TestParamInfo<CaseParam>& info) {
    return std::get<0>(info.param).name + "_" + input_kind_name(std::get<1>(info.param));
}

std::string lines(const std::vector<std::string>& each) {
    std::string text;
    for (const auto& line : each) text += line + "\n";
    return text;
}

std::string blanks(std::size_t n) { return std::string(n, ' '); }

}  // namespace e2e
