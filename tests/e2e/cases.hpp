// A table-driven end-to-end case: the files before, the input typed, and
// everything expected after: standard output, standard error, exit status
// and every entry of the working directory, byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "harness.hpp"

namespace e2e {

struct Case {
    std::string name;     // a C identifier: it names the test
    std::string program;  // "talvex" or "merisk"
    std::map<std::string, std::string> before;  // files made in the working directory first
    std::string input;    // standard input
    std::string out;      // expected standard output; "{DIR}" and "{STDIN}" are expanded
    std::string err;      // expected standard error, expanded likewise
    int status = 0;
    // Entries the run makes, with their expected bytes (expanded); the files
    // made before must be unchanged, and nothing else may appear.
    std::map<std::string, std::string> made;
};

inline const std::vector<InputKind> all_input_kinds = {InputKind::file, InputKind::pipe, InputKind::terminal};

// Runs the case with standard input of the given kind and checks it all.
void expect_case(const Case& c, InputKind kind);

using CaseParam = std::tuple<Case, InputKind>;
std::string case_param_name(const testing::TestParamInfo<CaseParam>& info);

// Defines a parameterised suite that runs every case of `table` with
// standard input from a file, a pipe and a terminal.
#define E2E_CASE_SUITE(suite, table)                                                                   \
    class suite : public testing::TestWithParam<::e2e::CaseParam> {};                                  \
    TEST_P(suite, Run) { ::e2e::expect_case(std::get<0>(GetParam()), std::get<1>(GetParam())); }        \
    INSTANTIATE_TEST_SUITE_P(Cases, suite,                                                              \
                             testing::Combine(testing::ValuesIn(table),                                 \
                                              testing::ValuesIn(::e2e::all_input_kinds)),               \
                             ::e2e::case_param_name)

// Helpers for writing expected texts.
std::string lines(const std::vector<std::string>& each);  // each line, followed by a line feed
std::string blanks(std::size_t n);

}  // namespace e2e
