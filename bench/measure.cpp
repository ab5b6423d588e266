// Runs one program and prints its wall time, its peak resident memory and
// its exit status on one line:   <wall seconds> <peak RSS KiB> <status>
//
//   measure DIR STDIN STDOUT STDERR PROGRAM [ARGS...]
//
// The child starts in DIR with its standard streams on the given files.
// The peak comes from wait4's resource usage. Linux carries the peak of the
// forked image over into the program it executes, so this wrapper is linked
// statically and keeps no more than a few hundred KiB resident.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void redirect(const char* path, int fd, int flags) {
    int opened = ::open(path, flags, 0666);
    if (opened < 0 || ::dup2(opened, fd) < 0) {
        std::fprintf(stderr, "measure: %s: %s\n", path, std::strerror(errno));
        ::_exit(127);
    }
    ::close(opened);
}

double seconds_since(const timespec& start) {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec - start.tv_sec) + static_cast<double>(now.tv_nsec - start.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: measure DIR STDIN STDOUT STDERR PROGRAM [ARGS...]\n");
        return 2;
    }
    timespec start{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t child = ::fork();
    if (child < 0) {
        std::perror("measure: fork");
        return 2;
    }
    if (child == 0) {
        if (::chdir(argv[1]) != 0) {
            std::perror("measure: chdir");
            ::_exit(127);
        }
        redirect(argv[2], STDIN_FILENO, O_RDONLY);
        redirect(argv[3], STDOUT_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
        redirect(argv[4], STDERR_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
        ::execv(argv[5], argv + 5);
        std::perror("measure: exec");
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    while (::wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            std::perror("measure: wait4");
            return 2;
        }
    }
    const double wall = seconds_since(start);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::printf("%.6f %ld %d\n", wall, usage.ru_maxrss, code);
    return 0;
}
