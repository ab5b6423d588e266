/*
 * Holds a file descriptor and passes bytes to the system until none are left; a refused write goes
 * to fail with its errno. The destructor closes only an owned descriptor, so the shared standard
 * output stays open.
 */
#include "records/output_stream.hpp"

#include <cerrno>
#include <unistd.h>

#include "records/failure.hpp"
#include "records/standard_names.hpp"

namespace records {

OutputStream::OutputStream(int fd, std::string name, bool owned)
    : fd_(fd), name_(std::move(name)), owned_(owned) {
    hand_.reserve(512);
}

OutputStream::~OutputStream() {
    if (owned_) ::close(fd_);
}

OutputStream& OutputStream::standard_output() {
    static OutputStream stream(STDOUT_FILENO, standard_stream_name(STDOUT_FILENO, "stdout"), false);
    return stream;
}

void OutputStream::write_all(const char* data, std::size_t size, int unit) {
    while (size > 0) {
        ssize_t written = ::write(fd_, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            fail(Error::write_error, unit, name_, errno);
        }
        if (written == 0) fail(Error::write_error, unit, name_, ENOSPC);  // no progress: never spin
        // A short write resumes where it stopped: 60 of 100 bytes taken leaves 40, from byte 60.
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

}  // namespace records
