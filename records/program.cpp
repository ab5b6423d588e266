#include "records/program.hpp"

#include <cerrno>
#include <csignal>
#include <string>
#include <unistd.h>

#include "records/failure.hpp"

namespace records {
namespace {

// Standard error may itself be refused; the exit status still tells.
void write_to_standard_error(const std::string& text) {
    const char* data = text.data();
    std::size_t size = text.size();
    while (size > 0) {
        ssize_t written = ::write(STDERR_FILENO, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

}  // namespace

int run_program(const std::function<void()>& run) {
    // A reader gone from a pipe and a file-size limit are refused writes
    // (failure 38), not deaths by signal.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        run();
        return 0;
    } catch (const Failure& failure) {
        write_to_standard_error(report_text(failure));
        return static_cast<int>(failure.error);
    } catch (const Stop& stop) {
        if (stop.has_message) write_to_standard_error(stop.message + '\n');
        return stop.status;
    }
}

}  // namespace records
