// The floor: the system calls of a talvex or merisk run and nothing else.
//
//   floor INPUT EXPECTED_STDOUT [NEW_FILE=EXPECTED_CONTENT ...]
//
// It loads the bytes a real run wrote (its standard output and its files)
// before it starts, then does what the program does with the operating
// system, without parsing or formatting: it reads standard input answer by
// answer (a 4 KiB read, then a seek back to just after the line), opens
// INPUT and creates each NEW_FILE, reads INPUT in 64 KiB blocks and finds its
// lines with memchr, and writes every output record with one write call of
// the precomputed bytes. A file's records are spread over the input lines in
// proportion to the bytes read, so writes and reads interleave as in a run.
//
// On standard error it prints "load <seconds>": the time spent loading,
// which the benchmark subtracts from the wall time it measures.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t file_block_size = 64 * 1024;
constexpr std::size_t stdin_block_size = 4 * 1024;

[[noreturn]] void die(const char* what, const std::string& name) {
    std::fprintf(stderr, "floor: %s %s: %s\n", what, name.c_str(), std::strerror(errno));
    std::exit(1);
}

// A file's bytes cut into records, each ending after its line feed.
struct Records {
    std::string bytes;
    std::vector<std::size_t> ends;
    std::size_t written = 0;  // records written so far
    int fd = -1;
    std::string name;
};

Records load_records(const std::string& path) {
    Records r;
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) die("cannot open", path);
    struct stat st {};
    if (::fstat(fd, &st) != 0) die("cannot stat", path);
    r.bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < r.bytes.size()) {
        const ssize_t got = ::read(fd, r.bytes.data() + done, r.bytes.size() - done);
        if (got <= 0) die("cannot read", path);
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    for (std::size_t pos = 0; pos < r.bytes.size();) {
        const void* lf = std::memchr(r.bytes.data() + pos, '\n', r.bytes.size() - pos);
        pos = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - r.bytes.data()) + 1 : r.bytes.size();
        r.ends.push_back(pos);
    }
    return r;
}

void write_all(int fd, const char* data, std::size_t size, const std::string& name) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            die("cannot write", name);
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

// Writes records one by one, each with its own write call, up to `upto`.
void write_records(Records& r, std::size_t upto) {
    for (; r.written < upto; ++r.written) {
        const std::size_t begin = r.written == 0 ? 0 : r.ends[r.written - 1];
        write_all(r.fd, r.bytes.data() + begin, r.ends[r.written] - begin, r.name);
    }
}

// One answer line from standard input on a regular file.
bool read_answer() {
    char block[stdin_block_size];
    ssize_t got;
    do got = ::read(STDIN_FILENO, block, sizeof block);
    while (got < 0 && errno == EINTR);
    if (got < 0) die("cannot read", "stdin");
    if (got == 0) return false;
    const void* lf = std::memchr(block, '\n', static_cast<std::size_t>(got));
    if (!lf) return true;  // a last answer without a line feed
    const off_t unread = static_cast<off_t>(block + got - (static_cast<const char*>(lf) + 1));
    if (unread > 0 && ::lseek(STDIN_FILENO, -unread, SEEK_CUR) < 0) die("cannot seek", "stdin");
    return true;
}

double now_seconds() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
    const double start = now_seconds();
    if (argc < 3) {
        std::fprintf(stderr, "usage: floor INPUT EXPECTED_STDOUT [NEW_FILE=EXPECTED_CONTENT ...]\n");
        return 2;
    }
    const std::string input_name = argv[1];
    Records standard_output = load_records(argv[2]);
    standard_output.fd = STDOUT_FILENO;
    standard_output.name = "stdout";
    std::vector<Records> files;
    for (int i = 3; i < argc; ++i) {
        const std::string pair = argv[i];
        const std::size_t eq = pair.find('=');
        if (eq == std::string::npos) {
            std::fprintf(stderr, "floor: expected NEW_FILE=EXPECTED_CONTENT, got %s\n", argv[i]);
            return 2;
        }
        files.push_back(load_records(pair.substr(eq + 1)));
        files.back().name = pair.substr(0, eq);
    }
    std::vector<char> block(file_block_size);
    const double loaded = now_seconds();

    // The dialogue: questions and echoes on standard output, the answers.
    write_records(standard_output, standard_output.ends.size());
    while (read_answer()) {
    }

    const int input = ::open(input_name.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (input < 0) die("cannot open", input_name);
    for (Records& r : files) {
        r.fd = ::open(r.name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
        if (r.fd < 0) die("cannot create", r.name);
    }
    struct stat st {};
    if (::fstat(input, &st) != 0) die("cannot stat", input_name);
    const std::uint64_t input_size = st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 1;

    std::uint64_t consumed = 0;  // bytes of the input up to the end of the last line
    for (;;) {
        ssize_t got = ::read(input, block.data(), block.size());
        if (got < 0) {
            if (errno == EINTR) continue;
            die("cannot read", input_name);
        }
        if (got == 0) break;
        const char* p = block.data();
        const char* end = p + got;
        while (p < end) {
            const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
            if (!lf) {
                consumed += static_cast<std::uint64_t>(end - p);
                break;
            }
            consumed += static_cast<std::uint64_t>(lf + 1 - p);
            p = lf + 1;
            for (Records& r : files)
                write_records(r, static_cast<std::size_t>(consumed * r.ends.size() / input_size));
        }
    }
    for (Records& r : files) write_records(r, r.ends.size());
    for (Records& r : files) ::close(r.fd);
    ::close(input);
    std::fprintf(stderr, "load %.6f\n", loaded - start);
    return 0;
}
