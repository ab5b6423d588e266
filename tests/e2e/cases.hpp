// A table-driven end-to-end case: the files before, the input typed, and
// everything expected after: standard output, standard error, exit status
// and every entry of the working directory, byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "harness.hpp"
#include "texts.hpp"

namespace e2e {

struct Case {
    std::string name;     // a C identifier: it names the test
    std::string program;  // "talvex" or "merisk"
    std::map<std::string, std::string> before;  // files made in the working directory first
    std::string input;    // standard input; "{DIR}" is expanded
    std::string out;      // expected standard output; "{DIR}" and "{STDIN}" are expanded
    std::string err;      // expected standard error, expanded likewise
    int status = 0;
    // Entries the run makes, with their expected bytes (expanded); the files
    // made before must be unchanged, and nothing else may appear.
    std::map<std::string, std::string> made;
    // Environment of the run: set, or unset with nullopt (HOME for "~/");
    std::map<std::string, std::optional<std::string>> environment;
    // "{DIR}" in a value is expanded.
    // Runs after `before` is made and before the program starts: sockets,
    // modes. Entries it makes belong in `made`.
    std::function<void(const Workdir&)> prepare;
    bool unprivileged = false;  // run as user nobody (when the tests run as root)
    // What standard input still holds after the run, checked when it is a
    // file, a pipe or a socket: the lines the program left for whoever reads next.
    std::optional<std::string> unread_input;
};

// A `before` entry with this content is made as an empty directory; it is
// also how Workdir::contents() shows a directory.
inline const std::string directory_entry = "<dir>";

inline const std::vector<InputKind> all_input_kinds = {InputKind::file, InputKind::pipe, InputKind::terminal};
// The kinds whose unread rest a run can show.
inline const std::vector<InputKind> unread_input_kinds = {InputKind::file, InputKind::pipe, InputKind::socket};

// Runs the case with standard input of the given kind and checks it all.
void expect_case(const Case& c, InputKind kind);
// The same with the run's options given: standard input is the case's input
// unless the options name a path; the case's environment is added. When
// standard output is not captured, the case's `out` must be empty.
void expect_case(const Case& c, RunOptions options);

// Test names and failure messages show a case by its name.
void PrintTo(const Case& c, std::ostream* os);
void PrintTo(InputKind kind, std::ostream* os);

using CaseParam = std::tuple<Case, InputKind>;
std::string case_param_name(const testing::TestParamInfo<CaseParam>& info);

// Defines a parameterised suite that runs every case of `table` with
// standard input from a file, a pipe and a terminal.
#define E2E_CASE_SUITE(suite, table) E2E_CASE_SUITE_OVER(suite, table, ::e2e::all_input_kinds)

// The same with standard input of each of the given kinds.
#define E2E_CASE_SUITE_OVER(suite, table, kinds)                                                       \
    class suite : public testing::TestWithParam<::e2e::CaseParam> {};                                  \
    TEST_P(suite, Run) { ::e2e::expect_case(std::get<0>(GetParam()), std::get<1>(GetParam())); }        \
    INSTANTIATE_TEST_SUITE_P(Cases, suite,                                                              \
                             testing::Combine(testing::ValuesIn(table), testing::ValuesIn(kinds)),      \
                             ::e2e::case_param_name)

}  // namespace e2e
