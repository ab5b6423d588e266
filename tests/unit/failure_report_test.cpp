// Failure reports: the operating system's reason line when it refused, then
// "severe (N): <message>, unit <n>, file <name>"; and how a run's end turns
// into standard error text and an exit status.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <ostream>
#include <string>
#include <unistd.h>

#include "records/failure.hpp"
#include "records/program.hpp"
#include "scratch.hpp"

namespace {

using records::Error;

// Each row runs through both parameterized tests below. The expected number is taken from the
// enumerator itself, so this table pins the wording; the literal numbers are pinned by
// ReportTextExamples.
struct ReportCase {
    Error error;
    const char* message;
};

// Without this, gtest would show a failing row as raw bytes; the number printed is the one the
// report carries.
std::ostream& operator<<(std::ostream& out, const ReportCase& c) { return out << static_cast<int>(c.error); }

const ReportCase report_cases[] = {
    {Error::file_not_found, "file not found"},
    {Error::cannot_overwrite, "cannot overwrite existing file"},
    {Error::file_name_error, "file name specification error"},
    {Error::permission_denied, "permission to access file denied"},
    {Error::no_such_device, "no such device"},
    {Error::open_failure, "open failure"},
    {Error::end_of_file, "end-of-file during read"},
    {Error::input_conversion, "input conversion error"},
    {Error::read_error, "error during read"},
    {Error::write_error, "error during write"},
};

class ReportText : public testing::TestWithParam<ReportCase> {};

TEST_P(ReportText, ReportLineAlone) {
    const ReportCase& c = GetParam();
    const int number = static_cast<int>(c.error);
    EXPECT_EQ(records::report_text({c.error, 2, "/data/list.txt", 0}),
              "severe (" + std::to_string(number) + "): " + c.message + ", unit 2, file /data/list.txt\n");
}

// EACCES goes with every error here, even ones it would not cause, because the reason line must
// depend only on the stored system error and not on the kind of failure.
TEST_P(ReportText, ReasonLineFirstWhenSystemRefused) {
    const ReportCase& c = GetParam();
    const int number = static_cast<int>(c.error);
    EXPECT_EQ(records::report_text({c.error, 4, "/data/seq.txt", EACCES}),
              std::string(std::strerror(EACCES)) + "\nsevere (" + std::to_string(number) + "): " + c.message +
                  ", unit 4, file /data/seq.txt\n");
}

INSTANTIATE_TEST_SUITE_P(EveryError, ReportText, testing::ValuesIn(report_cases));

TEST(ReportTextExamples, ExactLines) {
    struct Example {
        records::Failure failure;
        const char* text;
    };
    // These texts are literals down to the system's own wording, so nothing in them is computed
    // the way the code under test computes it. Units may be negative and names may hold blanks.
    // The lowest int is spelled -2147483647 - 1 because 2147483648 does not fit an int, and
    // negating it would give a wider type.
    const Example examples[] = {
        {{Error::file_not_found, 1, "/tmp/missing.pdb", ENOENT},
         "No such file or directory\nsevere (29): file not found, unit 1, file /tmp/missing.pdb\n"},
        {{Error::file_name_error, 1, records::unknown_file_name, 0},
         "severe (43): file name specification error, unit 1, file \"Unknown\"\n"},
        {{Error::input_conversion, -5, "Internal Formatted Read", 0},
         "severe (64): input conversion error, unit -5, file Internal Formatted Read\n"},
        {{Error::end_of_file, -4, "stdin", 0}, "severe (24): end-of-file during read, unit -4, file stdin\n"},
        {{Error::write_error, -1, "stdout", ENOSPC},
         "No space left on device\nsevere (38): error during write, unit -1, file stdout\n"},
        {{Error::read_error, -2147483647 - 1, "stdin", EIO},
         "Input/output error\nsevere (39): error during read, unit -2147483648, file stdin\n"},
        {{Error::open_failure, 0, "/a b/c d", EISDIR},
         "Is a directory\nsevere (30): open failure, unit 0, file /a b/c d\n"},
    };
    for (const Example& example : examples) EXPECT_EQ(records::report_text(example.failure), example.text);
}

// Runs `run` as a program's main does, with both standard streams caught.
struct CaughtEnd {
    int status;
    std::string standard_output;
    std::string standard_error;
};

// The streams are redirected at descriptor level, so text is caught whether it is written through
// stdio or straight to descriptors 1 and 2. This relies on run_program returning the status
// instead of ending the process; otherwise the streams would not be put back.
CaughtEnd run_caught(const std::function<void()>& run) {
    test_support::ScratchDirectory scratch;
    const std::string out_path = scratch / "out", err_path = scratch / "err";
    const int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Text that gtest has already buffered must leave before the switch, or it could be flushed
    // into the caught output.
    std::fflush(stdout);
    // These copies are the only way back to the real streams once dup2 has replaced descriptors 1
    // and 2.
    const int saved_out = ::dup(STDOUT_FILENO), saved_err = ::dup(STDERR_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    const int status = records::run_program(run);
    ::dup2(saved_out, STDOUT_FILENO);
    ::dup2(saved_err, STDERR_FILENO);
    // Descriptors 1 and 2 refer to the original streams again by now, so the saved copies can go
    // too.
    for (int fd : {out, err, saved_out, saved_err}) ::close(fd);
    // The files are read before `scratch` is destroyed, since the return value is built first.
    return {status, test_support::read_file(out_path), test_support::read_file(err_path)};
}

TEST(ProgramEnd, ReturnIsPlainStop) {
    const CaughtEnd end = run_caught([] {});
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(end.standard_output, "");
    EXPECT_EQ(end.standard_error, "");
}

TEST(ProgramEnd, PlainStopWritesNothing) {
    const CaughtEnd end = run_caught([] { records::plain_stop(); });
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(end.standard_output, "");
    EXPECT_EQ(end.standard_error, "");
}

TEST(ProgramEnd, StopWithMessageWritesItExactly) {
    // The leading blank is kept, a newline is added, and the status stays 0: a message alone does
    // not make the end a failure.
    const CaughtEnd end = run_caught([] { records::stop_with_message(" !!!! No regions !!!!"); });
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(end.standard_output, "");
    EXPECT_EQ(end.standard_error, " !!!! No regions !!!!\n");
}

TEST(ProgramEnd, FailureReportsAndExitsWithItsNumber) {
    // The error's number serves twice, in the report line and as the exit status.
    const CaughtEnd end =
        run_caught([] { records::fail(Error::cannot_overwrite, 2, "/tmp/list.txt", EEXIST); });
    EXPECT_EQ(end.status, 10);
    EXPECT_EQ(end.standard_output, "");
    EXPECT_EQ(end.standard_error,
              std::string(std::strerror(EEXIST)) +
                  "\nsevere (10): cannot overwrite existing file, unit 2, file /tmp/list.txt\n");
}

TEST(ProgramEnd, FailureWithoutSystemErrorHasOnlyReportLine) {
    // With no system error given, the text starts directly at "severe", as for a stored value of
    // 0.
    const CaughtEnd end = run_caught([] { records::fail(Error::input_conversion, 5, "stdin"); });
    EXPECT_EQ(end.status, 64);
    EXPECT_EQ(end.standard_error, "severe (64): input conversion error, unit 5, file stdin\n");
}

}  // namespace
