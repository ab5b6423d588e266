// Failures and stops: the three ways a run ends other than by returning.
// A failure is a value raised where it happens; the program's main turns it
// into its report and exit status once (see program.hpp).
#pragma once

#include <string>

namespace records {

// The error numbers; each is also the exit status of the failure.
enum class Error : int {
    permission_denied = 9,
    cannot_overwrite = 10,
    end_of_file = 24,
    file_not_found = 29,
    open_failure = 30,
    write_error = 38,
    read_error = 39,
    no_such_device = 42,
    file_name_error = 43,
    input_conversion = 64,
};

// The name shown for a file whose answer was blank or whose full path is too long.
inline constexpr const char* unknown_file_name = "\"Unknown\"";

struct Failure {
    Error error;
    int unit;          // file number of the stream or file
    std::string name;  // file name shown
    int system_error;  // errno of the refused operation, 0 when none
};

// A stop ends the run without a failure report: the plain stop (no message)
// and the stop with a message, which goes to standard error.
struct Stop {
    int status = 0;
    std::string message;
    bool has_message = false;
};

[[noreturn]] void fail(Error error, int unit, std::string name, int system_error = 0);
[[noreturn]] void plain_stop(int status = 0);
[[noreturn]] void stop_with_message(std::string message);

// "file not found, unit %d, file %s" and the rest, by error number.
const char* message_template(Error error);

// The two lines of a failure report, each ending in a line feed.
std::string report_text(const Failure& failure);

}  // namespace records
