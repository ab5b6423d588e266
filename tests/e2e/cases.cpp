/*
 * Plays one case from start to end: it fills a fresh working directory, runs the program there,
 * and compares output, exit status and files with the table's expectations. Placeholders in the
 * input and environment are expanded before the run, those in expected texts afterwards, when the
 * run's result is known.
 */
#include "cases.hpp"

#include <filesystem>
#include <unistd.h>

namespace e2e {

void expect_case(const Case& c, InputKind kind) {
    RunOptions options;
    options.input_kind = kind;
    expect_case(c, options);
}

void expect_case(const Case& c, RunOptions options) {
    // Only root can become nobody; anyone else would own the files made
    // here and so be refused nothing.
    if ((c.unprivileged || options.unprivileged) && ::geteuid() != 0)
        GTEST_SKIP() << c.name << ": a run as user nobody needs the tests to run as root";
    Workdir dir;
    for (const auto& [name, content] : c.before) {
        if (content == directory_entry)
            std::filesystem::create_directory(dir.file(name));
        else
            dir.write(name, content);
    }
    if (c.prepare) c.prepare(dir);
    // An empty result stands in for expand's last argument while nothing has run yet.
    const RunResult no_run;
    if (options.input_kind != InputKind::path) options.input = expand(c.input, dir, no_run);
    options.unprivileged = options.unprivileged || c.unprivileged;
    options.keep_unread_input = options.keep_unread_input || c.unread_input.has_value();
    for (const auto& [name, value] : c.environment)
        options.environment[name] = value ? std::optional(expand(*value, dir, no_run)) : std::nullopt;
    const RunResult result = run(c.program, dir, options);
    // Fatal, unlike the checks below: the output of a run that never ended is not worth comparing.
    ASSERT_FALSE(result.timed_out) << c.name << ": the run did not end";
    EXPECT_EQ(result.out, expand(c.out, dir, result)) << c.name << ": standard output";
    EXPECT_EQ(result.err, expand(c.err, dir, result)) << c.name << ": standard error";
    EXPECT_EQ(result.status, c.status) << c.name << ": exit status";
    // Starting from the files made before means that a changed, missing or extra entry fails the
    // comparison; a `made` entry of the same name would replace the old content.
    std::map<std::string, std::string> expected = c.before;
    for (const auto& [name, content] : c.made) expected[name] = expand(content, dir, result);
    EXPECT_EQ(dir.contents(), expected) << c.name << ": the files left behind";
    if (c.unread_input && result.unread_input) {
        EXPECT_EQ(*result.unread_input, *c.unread_input) << c.name << ": standard input left unread";
    }
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
void PrintTo(InputKind kind, std::ostream* os) { *os << input_kind_name(kind); }

std::string case_param_name(const testing::TestParamInfo<CaseParam>& info) {
    return std::get<0>(info.param).name + "_" + input_kind_name(std::get<1>(info.param));
}

}  // namespace e2e
