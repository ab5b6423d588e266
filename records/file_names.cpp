#include "records/file_names.hpp"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "records/failure.hpp"

namespace records {
namespace {

std::string_view trim(std::string_view answer) {
    std::size_t first = 0;
    while (first < answer.size() && answer[first] == ' ') ++first;
    std::size_t last = answer.size();
    while (last > first && (answer[last - 1] == ' ' || answer[last - 1] == '\0')) --last;
    return answer.substr(first, last - first);
}

// The current directory's absolute path; empty when it cannot be had, and
// then the name is used as given.
std::string current_directory() {
    std::vector<char> buffer(4096);
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size())) return buffer.data();
        if (errno != ERANGE || buffer.size() > (1u << 20)) return {};
        buffer.resize(buffer.size() * 2);
    }
}

int open_retrying(const std::string& path, int flags, mode_t mode = 0) {
    for (;;) {
        int fd = ::open(path.c_str(), flags, mode);
        if (fd >= 0 || errno != EINTR) return fd;
    }
}

bool is_fifo(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

bool is_directory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

Error error_for_open(int system_error) {
    switch (system_error) {
        case ENOENT: return Error::file_not_found;
        case EEXIST: return Error::cannot_overwrite;
        case EACCES:
        case EROFS: return Error::permission_denied;
        case ENXIO: return Error::no_such_device;
        case ENOTDIR:
        case ENAMETOOLONG: return Error::file_name_error;
        default: return Error::open_failure;
    }
}

bool read_only_retry_allowed(int system_error) {
    return system_error == EACCES || system_error == EROFS || system_error == EPERM;
}

std::string full_name(std::string_view answer, int unit) {
    std::string_view name = trim(answer);
    if (name.empty()) fail(Error::file_name_error, unit, unknown_file_name);
    std::string expanded;
    if (name.substr(0, 2) == "~/") {
        // Without HOME the "~" is dropped and the rest is taken from the root.
        if (const char* home = std::getenv("HOME")) expanded = home;
        expanded.append(name.substr(1));
    } else {
        expanded = name;
    }
    std::string full;
    if (expanded.front() == '/') {
        full = std::move(expanded);
    } else {
        full = current_directory();
        if (!full.empty() && full.back() != '/') full.push_back('/');
        full.append(expanded);
    }
    if (full.size() > full_name_limit) fail(Error::file_name_error, unit, unknown_file_name);
    return full;
}

std::unique_ptr<InputStream> open_existing(std::string_view answer, int unit) {
    std::string path = full_name(answer, unit);
    int fd;
    if (is_fifo(path)) {
        // A reader that also holds a FIFO or a pipe open for writing is one
        // of its own writers and never sees the end of file.
        fd = open_retrying(path, O_RDONLY | O_NOCTTY | O_CLOEXEC);
    } else {
        // An input file is opened for reading and writing although it is only
        // read: that attempt is what refuses a directory at the open (EISDIR,
        // failure 30) rather than at the first read. Where writing is refused,
        // reading alone is tried once more, so a read-only file still opens.
        fd = open_retrying(path, O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (fd < 0 && read_only_retry_allowed(errno)) fd = open_retrying(path, O_RDONLY | O_NOCTTY | O_CLOEXEC);
    }
    if (fd < 0) {
        const int system_error = errno;
        fail(error_for_open(system_error), unit, path, system_error);
    }
    return std::make_unique<InputStream>(fd, std::move(path), InputStream::Mode::blocks, true);
}

std::unique_ptr<OutputStream> create_new(std::string_view answer, int unit) {
    std::string path = full_name(answer, unit);
    // 0666 less the process's file-creation mask, which open applies.
    int fd = open_retrying(path, O_RDWR | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        int system_error = errno;
        // A name ending in "/" that names an existing directory is refused
        // as a directory (EISDIR), yet it is an existing entry like any other.
        if (system_error == EISDIR && is_directory(path)) system_error = EEXIST;
        fail(error_for_open(system_error), unit, path, system_error);
    }
    return std::make_unique<OutputStream>(fd, std::move(path), true);
}

}  // namespace records
