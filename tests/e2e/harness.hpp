// Runs the real talvex and merisk binaries the way users run them, in a
// fresh working directory, and captures everything they leave behind.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace e2e {

// What standard input is.
enum class InputKind {
    file,      // a regular file holding the input
    pipe,      // a pipe fed with the input, then closed
    terminal,  // a pseudo-terminal, canonical mode, no echo; see run()
    path,      // `input` names an existing path (a directory, say) opened read-only
    socket,    // a stream socket fed with the input, then shut for writing
};

// What standard output is.
enum class OutputKind {
    file,         // captured into RunResult::out
    full_device,  // /dev/full: every write is refused
    closed_pipe,  // a pipe whose reader has gone
    closed,       // no standard output at all: descriptor 1 is closed
    // A regular file captured into RunResult::out, also under a file-size
    // limit, which then holds for standard output too.
    regular_file,
    // A socket that keeps message boundaries: each write of the program
    // arrives as one message of RunResult::out_messages; `out` joins them.
    seqpacket,
};

const char* input_kind_name(InputKind kind);

struct RunOptions {
    InputKind input_kind = InputKind::file;
    std::string input;
    OutputKind output_kind = OutputKind::file;
    bool unprivileged = false;                 // run as user nobody when the tests run as root
    std::optional<long> file_size_limit;       // RLIMIT_FSIZE in bytes
    std::map<std::string, std::optional<std::string>> environment;  // set, or unset with nullopt
    std::optional<std::string> working_directory;  // default: the Workdir's directory
    int timeout_seconds = 20;
    // Take what standard input still holds once the program has ended
    // (RunResult::unread_input): from a file, the bytes after its position;
    // from a pipe or a socket, the bytes never read from it.
    bool keep_unread_input = false;
    // Runs beside the program from its start; the run returns only after
    // it has returned too.
    std::function<void(pid_t program)> while_running;
};

struct RunResult {
    std::string out;
    std::string err;
    int status = -1;         // exit status; 128 + signal number after a death by signal
    bool timed_out = false;
    std::string stdin_name;  // what reports call standard input: "stdin" or the terminal's path
    std::optional<std::string> unread_input;  // with RunOptions::keep_unread_input
    std::vector<std::string> out_messages;    // OutputKind::seqpacket: one per write
    // The read and write calls the process made in its life, loading
    // included, where the system counts them (/proc/PID/io).
    std::optional<long> read_calls, write_calls;
};

// A temporary working directory, removed with everything in it at the end.
class Workdir {
public:
    Workdir();
    ~Workdir();
    Workdir(const Workdir&) = delete;
    Workdir& operator=(const Workdir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void write(const std::string& name, const std::string& content) const;
    // Every entry below the directory: regular files with their bytes,
    // directories as "<dir>", anything else as "<other>".
    std::map<std::string, std::string> contents() const;

private:
    std::string path_;
};

// "talvex" or "merisk": the path of the binary under test.
std::string binary(const std::string& program);

// Runs the program with standard input as the options say. On a terminal
// the input is typed as it stands, and four end-of-input keys follow it
// (one more when the input does not end with a line feed), so that each of
// up to four reads after the last line meets end of input.
RunResult run(const std::string& program, const Workdir& dir, const RunOptions& options);

// Replaces "{DIR}" with the working directory and "{STDIN}" with the name
// reports give standard input.
std::string expand(std::string text, const Workdir& dir, const RunResult& result);

// Reads a whole file; the bundled example structure and other fixtures.
std::string read_file(const std::string& path);
std::string example_path(const std::string& name);  // a file of examples/

}  // namespace e2e
