/*
 * Ends a run by throwing, and words the report of a failure. Each thrower packs its arguments into
 * a Failure or a Stop, moving the text in, so the catcher has all it needs without asking the
 * stream that failed. Turning a Failure into text is a separate step, done by report_text with the
 * wording from message_template.
 */
#include "records/failure.hpp"

#include <cstring>
#include <utility>

namespace records {

void fail(Error error, int unit, std::string name, int system_error) {
    throw Failure{error, unit, std::move(name), system_error};
}

void plain_stop(int status) { throw Stop{status, {}, false}; }

void stop_with_message(std::string message) { throw Stop{0, std::move(message), true}; }

const char* message_template(Error error) {
    switch (error) {
        case Error::permission_denied: return "permission to access file denied";
        case Error::cannot_overwrite: return "cannot overwrite existing file";
        case Error::end_of_file: return "end-of-file during read";
        case Error::file_not_found: return "file not found";
        case Error::open_failure: return "open failure";
        case Error::write_error: return "error during write";
        case Error::read_error: return "error during read";
        case Error::no_such_device: return "no such device";
        case Error::file_name_error: return "file name specification error";
        case Error::input_conversion: return "input conversion error";
    }
    // Reached when the number matches no enumerator; the switch has no default.
    return "unknown failure";
}

std::string report_text(const Failure& failure) {
    std::string text;
    // With system_error 0 the system's line is left out, so the report is the "severe" line alone.
    if (failure.system_error != 0) {
        text += std::strerror(failure.system_error);
        text += '\n';
    }
    text += "severe (";
    text += std::to_string(static_cast<int>(failure.error));
    text += "): ";
    text += message_template(failure.error);
    text += ", unit ";
    text += std::to_string(failure.unit);
    text += ", file ";
    text += failure.name;
    text += '\n';
    return text;
}

}  // namespace records
