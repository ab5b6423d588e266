/*
 * Starts one of two programs as a child process, feeds it standard input from the kind of source a
 * test asks for, and reports its exit status and what it wrote. The run function does this in a
 * fixed order: it opens both output ends and the input end, forks, closes its own copies of the
 * child's descriptors, feeds input from a thread, and polls until the child ends or the deadline
 * passes. Only then does it collect output, because the draining threads finish when the last
 * writing end is closed. Temporary directories hold the test's files, the captured streams and,
 * for unprivileged runs, a copy of the program.
 */
#include "harness.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <pty.h>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace e2e {
namespace {

constexpr uid_t nobody = 65534;

// Reads errno, so call it straight after the failing system call, before another call can change
// the value.
[[noreturn]] void die(const std::string& what) { throw std::runtime_error(what + ": " + std::strerror(errno)); }

// One write may take only part of the data, so the loop goes on from the count already written. It
// relies on SIGPIPE being ignored: a departed reader then shows up as an error here.
void write_all(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;  // the reader has gone: the rest is not wanted
        }
        done += static_cast<std::size_t>(n);
    }
}

// The constructor of this static object runs before main. Without it, feeding a program that ends
// before reading all its input would kill the whole test process. An ignored signal stays ignored
// across fork and exec, which is why the child in run restores the default.
struct IgnoreSigpipe {
    IgnoreSigpipe() { std::signal(SIGPIPE, SIG_IGN); }
} ignore_sigpipe;

}  // namespace

// The words become part of gtest parameter names, so keep them to letters and digits.
const char* input_kind_name(InputKind kind) {
    switch (kind) {
        case InputKind::file: return "file";
        case InputKind::pipe: return "pipe";
        case InputKind::terminal: return "terminal";
        case InputKind::path: return "path";
        case InputKind::socket: return "socket";
    }
    return "?";
}

Workdir::Workdir() {
    // mkdtemp overwrites the six X characters in place, hence the mutable string, and creates the
    // directory with mode 0700.
    std::string pattern = (fs::temp_directory_path() / "e2e-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) die("mkdtemp");
    path_ = pattern;
}

// Errors go into an error code, as a destructor must not throw. Each directory gets its new mode
// before the iterator advances, so one left at 0000 can still be entered and emptied.
Workdir::~Workdir() {
    std::error_code ignored;
    // Entries made unreadable by a test are made removable again first.
    for (auto it = fs::recursive_directory_iterator(path_, fs::directory_options::skip_permission_denied, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored))
        ::chmod(it->path().c_str(), 0700);
    fs::remove_all(path_, ignored);
}

void Workdir::write(const std::string& name, const std::string& content) const {
    std::ofstream out(file(name), std::ios::binary);
    out << content;
    if (!out) throw std::runtime_error("cannot write " + file(name));
}

// Keys are paths relative to the directory, nested entries included. Only regular files are
// opened; a FIFO is listed as "<other>" because opening it to read would wait for a writer.
std::map<std::string, std::string> Workdir::contents() const {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(path_)) {
        const std::string name = fs::relative(entry.path(), path_).string();
        // Tested first, since the regular-file and directory tests follow links and would report
        // the target instead.
        if (entry.is_symlink())
            entries[name] = "<other>";
        else if (entry.is_regular_file())
            entries[name] = read_file(entry.path().string());
        else if (entry.is_directory())
            entries[name] = "<dir>";
        else
            entries[name] = "<other>";
    }
    return entries;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    // For an empty file this sets the fail bit on the string stream, which is harmless: str()
    // still returns an empty string.
    text << in.rdbuf();
    return text.str();
}

std::string binary(const std::string& program) {
    if (program == "talvex") return TALVEX_BINARY;
    if (program == "merisk") return MERISK_BINARY;
    throw std::runtime_error("no such program: " + program);
}

std::string example_path(const std::string& name) { return std::string(EXAMPLES_DIR) + "/" + name; }

// With a directory of /tmp/e2e-abc, "file {DIR}/coords" becomes "file /tmp/e2e-abc/coords". The
// search resumes behind the inserted value, so a value that contained its own key could not loop
// forever.
std::string expand(std::string text, const Workdir& dir, const RunResult& result) {
    const std::pair<std::string, std::string> substitutions[] = {{"{DIR}", dir.path()},
                                                                 {"{STDIN}", result.stdin_name}};
    for (const auto& [key, value] : substitutions) {
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
            text.replace(at, key.size(), value);
    }
    return text;
}

namespace {

// User nobody may be unable to reach the build tree (a clone under /root,
// say), so an unprivileged run executes a copy that everyone may run.
std::string reachable_copy(const std::string& exe, const Workdir& place) {
    // The directory was created with mode 0700, which would keep nobody out.
    if (::chmod(place.path().c_str(), 0755) != 0) die("chmod " + place.path());
    const std::string copy = place.file(fs::path(exe).filename().string());
    fs::copy_file(exe, copy, fs::copy_options::overwrite_existing);
    if (::chmod(copy.c_str(), 0755) != 0) die("chmod " + copy);
    return copy;
}

// A pipe whose reading end a thread empties into a string.
class Drain {
public:
    // A thread that is still joinable when destroyed terminates the process, so an exception in
    // run must also pass through finish.
    ~Drain() { finish(); }
    // Returns the writing end, for the child; the Drain closes it.
    int open() {
        int fds[2];
        if (::pipe(fds) != 0) die("pipe");
        // Reading goes on while the program runs, because a pipe holds a limited amount and a full
        // one would block the program. The thread keeps a pointer to this object, so the object
        // must stay where it is.
        reader_ = std::thread([this, fd = fds[0]] {
            char chunk[4096];
            for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) != 0;) {
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) break;
                text_.append(chunk, static_cast<std::size_t>(n));
            }
            ::close(fd);
        });
        writer_ = fds[1];
        return writer_;
    }
    // Must happen in the parent after the fork: while any writing end is open, the reader never
    // sees the end. Setting -1 makes a second call harmless.
    void close_writer() {
        if (writer_ >= 0) ::close(writer_);
        writer_ = -1;
    }
    // Everything written, once the child's copies of the writing end are closed too.
    std::string finish() {
        close_writer();
        if (reader_.joinable()) reader_.join();
        // The thread appends to this string without a lock, so it may be read only after the join.
        return text_;
    }

private:
    int writer_ = -1;
    std::thread reader_;
    std::string text_;
};

// A message socket whose far end a thread empties, message by message.
class MessageDrain {
public:
    ~MessageDrain() { finish(); }
    // Returns the end for the child; the MessageDrain closes it.
    int open() {
        int ends[2];
        // SOCK_SEQPACKET keeps message boundaries, so each recv returns what one write sent.
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends) != 0) die("socketpair");
        reader_ = std::thread([this, fd = ends[0]] {
            // recv discards whatever does not fit, so a message is kept whole only up to 1 << 20 =
            // 1048576 bytes.
            std::vector<char> message(1 << 20);
            for (ssize_t n; (n = ::recv(fd, message.data(), message.size(), 0)) != 0;) {
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) break;
                messages_.emplace_back(message.data(), static_cast<std::size_t>(n));
            }
            ::close(fd);
        });
        writer_ = ends[1];
        return writer_;
    }
    void close_writer() {
        if (writer_ >= 0) ::close(writer_);
        writer_ = -1;
    }
    std::vector<std::string> finish() {
        close_writer();
        if (reader_.joinable()) reader_.join();
        return messages_;
    }

private:
    int writer_ = -1;
    std::thread reader_;
    std::vector<std::string> messages_;
};

// Everything left in a pipe or socket, up to the end its writers give.
std::string read_rest(int fd) {
    std::string rest;
    char chunk[4096];
    for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        rest.append(chunk, static_cast<std::size_t>(n));
    }
    return rest;
}

// The system's count of read and write calls of an ended, unreaped process.
void count_calls(pid_t process, RunResult& result) {
    // Each line is a key and a number, and the colon stays part of the key. If the file cannot be
    // opened, the loop does not run and the counts keep their initial values.
    std::ifstream io("/proc/" + std::to_string(process) + "/io");
    std::string key;
    long value = 0;
    while (io >> key >> value) {
        if (key == "syscr:") result.read_calls = value;
        if (key == "syscw:") result.write_calls = value;
    }
}

// Without root there is nothing to drop, and the program runs as the current user.
bool drops_privileges(const RunOptions& options) { return options.unprivileged && ::geteuid() == 0; }

// A run as nobody proves nothing if nobody cannot even reach its directory.
void expect_reachable_by_everyone(const std::string& path) {
    // Starts at the parent, since the directory itself is handed to nobody later. For /tmp/e2e-abc
    // only /tmp is checked.
    for (fs::path at = fs::path(path).parent_path(); !at.empty() && at != at.root_path(); at = at.parent_path()) {
        struct stat info {};
        if (::stat(at.c_str(), &info) != 0) die("stat " + at.string());
        if (!(info.st_mode & S_IXOTH))
            throw std::runtime_error("user nobody cannot enter " + at.string() + "; set TMPDIR to a public directory");
    }
}

}  // namespace

// Throws when the set-up fails in the parent; a program that overruns its time is reported through
// timed_out instead.
RunResult run(const std::string& program, const Workdir& dir, const RunOptions& options) {
    RunResult result;
    Workdir exe_place;
    const std::string exe = drops_privileges(options) ? reachable_copy(binary(program), exe_place) : binary(program);
    const std::string cwd = options.working_directory.value_or(dir.path());

    // Standard output and standard error are captured in files outside the
    // working directory, so that the directory holds only what the program made.
    Workdir capture;
    const std::string out_path = capture.file("stdout"), err_path = capture.file("stderr");
    // A file-size limit holds for the capture files too, so under one the
    // program writes its streams into pipes that the harness drains.
    const bool drain = options.file_size_limit.has_value();
    Drain out_drain, err_drain;
    MessageDrain out_messages;
    int out_fd = -1;
    int closed_pipe[2] = {-1, -1};
    if (options.output_kind == OutputKind::file) {
        out_fd = drain ? out_drain.open() : ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    } else if (options.output_kind == OutputKind::regular_file) {
        // Stays a file even under a file-size limit, so the limit applies to standard output
        // itself.
        out_fd = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    } else if (options.output_kind == OutputKind::seqpacket) {
        out_fd = out_messages.open();
    } else if (options.output_kind == OutputKind::full_device) {
        out_fd = ::open("/dev/full", O_WRONLY);
    } else if (options.output_kind == OutputKind::closed) {
        out_fd = ::open("/dev/null", O_WRONLY);  // closed in the child
    } else {
        // With the reading end closed before the fork, the program's first write meets a broken
        // pipe.
        if (::pipe(closed_pipe) != 0) die("pipe");
        ::close(closed_pipe[0]);
        out_fd = closed_pipe[1];
    }
    int err_fd = drain ? err_drain.open() : ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out_fd < 0 || err_fd < 0) die("capture files");

    int in_fd = -1;
    int feed_fd = -1;  // the parent's end: pipe writer or terminal master
    result.stdin_name = "stdin";
    switch (options.input_kind) {
        case InputKind::file: {
            const std::string in_path = capture.file("stdin");
            capture.write("stdin", options.input);
            in_fd = ::open(in_path.c_str(), O_RDONLY);
            break;
        }
        case InputKind::pipe: {
            int fds[2];
            if (::pipe(fds) != 0) die("pipe");
            in_fd = fds[0];
            feed_fd = fds[1];
            break;
        }
        case InputKind::terminal: {
            int master = -1, slave = -1;
            struct termios settings {};
            if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) die("openpty");
            ::tcgetattr(slave, &settings);
            settings.c_iflag = 0;          // no CR translation: bytes arrive as typed
            settings.c_oflag = 0;
            settings.c_lflag = ICANON;     // lines and the end-of-input key; no echo, no signals
            settings.c_cc[VEOF] = 4;
            ::tcsetattr(slave, TCSANOW, &settings);
            result.stdin_name = ::ttyname(slave);
            in_fd = slave;
            feed_fd = master;
            break;
        }
        case InputKind::path:
            // Here the input is a path, not content. A directory opens without error and fails
            // only when the program reads it.
            in_fd = ::open(options.input.c_str(), O_RDONLY);
            break;
        case InputKind::socket: {
            int ends[2];
            if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) die("socketpair");
            in_fd = ends[0];
            feed_fd = ends[1];
            break;
        }
    }
    if (in_fd < 0) die("standard input");

    if (drops_privileges(options)) expect_reachable_by_everyone(dir.path());
    // Only the directory itself changes hands: what the test made in it
    // stays root's with its own mode, so a file made 0000 stays unreadable.
    if (drops_privileges(options) && ::chown(dir.path().c_str(), nobody, nobody) != 0) die("chown " + dir.path());

    pid_t child = ::fork();
    if (child < 0) die("fork");
    if (child == 0) {
        ::dup2(in_fd, STDIN_FILENO);
        ::dup2(out_fd, STDOUT_FILENO);
        ::dup2(err_fd, STDERR_FILENO);
        // Among these is the writing end of the input pipe. If the program inherited it, it would
        // be its own writer and never see the end of its input.
        for (int fd = 3; fd < 256; ++fd) ::close(fd);
        if (options.output_kind == OutputKind::closed) ::close(STDOUT_FILENO);
        std::signal(SIGPIPE, SIG_DFL);
        // 125, 126 and 127 mark failures before the program started. _exit skips the exit handlers
        // and stream buffers copied from the test process.
        if (::chdir(cwd.c_str()) != 0) _exit(125);
        if (options.file_size_limit) {
            struct rlimit limit {static_cast<rlim_t>(*options.file_size_limit), static_cast<rlim_t>(*options.file_size_limit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        // An entry without a value removes the variable, which is not the same as setting it to an
        // empty string.
        for (const auto& [name, value] : options.environment) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        if (drops_privileges(options)) {
            // Groups go first: after setuid the process no longer has the right to change them.
            if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) _exit(126);
        }
        ::execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }

    std::thread beside;
    // The callback must return by itself, because run joins this thread before it returns.
    if (options.while_running) beside = std::thread([&options, child] { options.while_running(child); });

    if (options.output_kind == OutputKind::file && drain)
        out_drain.close_writer();
    else if (options.output_kind == OutputKind::seqpacket)
        out_messages.close_writer();
    else
        ::close(out_fd);
    if (drain)
        err_drain.close_writer();
    else
        ::close(err_fd);
    // The parent's copy of standard input shows, once the program has
    // ended, where the program left it.
    const bool keep_input = options.keep_unread_input && (options.input_kind == InputKind::file ||
                                                          options.input_kind == InputKind::pipe ||
                                                          options.input_kind == InputKind::socket);
    // With this copy closed, the program holds the last reading end, so when it ends early a
    // blocked feeder gets an error and stops. The terminal stays open until the run is over.
    if (options.input_kind != InputKind::terminal && !keep_input) ::close(in_fd);

    std::thread feeder;
    if (options.input_kind == InputKind::pipe || options.input_kind == InputKind::socket) {
        // A separate thread, because input larger than the pipe would block here and the deadline
        // below would never be checked.
        feeder = std::thread([fd = feed_fd, input = options.input, socket = options.input_kind == InputKind::socket] {
            write_all(fd, input);
            if (socket) ::shutdown(fd, SHUT_WR);
            ::close(fd);
        });
    } else if (options.input_kind == InputKind::terminal) {
        std::string typed = options.input;
        // After an unfinished line, the end-of-input key only delivers that line. "in.pdb"
        // therefore needs one for the text, and the four added next each give one empty read.
        if (!typed.empty() && typed.back() != '\n') typed += '\x04';
        typed += std::string(4, '\x04');
        feeder = std::thread([fd = feed_fd, typed] { write_all(fd, typed); });
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeout_seconds);
    int wait_status = 0;
    for (;;) {
        // The ended process is counted before it is reaped.
        siginfo_t ended {};
        // WNOWAIT leaves the ended process unreaped, so its /proc entry is still there to be
        // counted.
        if (::waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == child) {
            count_calls(child, result);
            ::waitpid(child, &wait_status, 0);
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &wait_status, 0);
            result.timed_out = true;
            break;
        }
        if (options.input_kind == InputKind::terminal) {
            // Drain anything the terminal sends back so that it never blocks.
            char sink[512];
            int flags = ::fcntl(feed_fd, F_GETFL);
            ::fcntl(feed_fd, F_SETFL, flags | O_NONBLOCK);
            while (::read(feed_fd, sink, sizeof sink) > 0) {
            }
            ::fcntl(feed_fd, F_SETFL, flags);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (options.input_kind == InputKind::terminal) {
        ::close(in_fd);
        // The feeder writes to this descriptor and does not close it, so join before closing.
        if (feeder.joinable()) feeder.join();
        ::close(feed_fd);
    } else {
        if (keep_input && options.input_kind == InputKind::file) {
            // The fork shares the file offset with the child. If the program read 7 of 10 bytes,
            // the last 3 are unread.
            const off_t at = ::lseek(in_fd, 0, SEEK_CUR);
            result.unread_input = options.input.substr(std::min(static_cast<std::size_t>(at), options.input.size()));
        } else if (keep_input) {
            result.unread_input = read_rest(in_fd);  // lets the feeder finish, too
        }
        if (keep_input) ::close(in_fd);
        if (feeder.joinable()) feeder.join();
    }
    if (beside.joinable()) beside.join();

    // Death by a signal is reported as a shell does: a run killed at its deadline gives 128 + 9 =
    // 137.
    if (WIFEXITED(wait_status))
        result.status = WEXITSTATUS(wait_status);
    else if (WIFSIGNALED(wait_status))
        result.status = 128 + WTERMSIG(wait_status);
    // For a full device, a closed pipe or a closed output nothing is captured, and out is left as
    // it was.
    if (options.output_kind == OutputKind::file) result.out = drain ? out_drain.finish() : read_file(out_path);
    if (options.output_kind == OutputKind::regular_file) result.out = read_file(out_path);
    if (options.output_kind == OutputKind::seqpacket) {
        result.out_messages = out_messages.finish();
        for (const std::string& message : result.out_messages) result.out += message;
    }
    result.err = drain ? err_drain.finish() : read_file(err_path);
    if (drops_privileges(options) && ::chown(dir.path().c_str(), 0, 0) != 0) die("chown " + dir.path());
    return result;
}

}  // namespace e2e
