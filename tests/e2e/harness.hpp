// Runs the real talvex and merisk binaries the way users run them, in a
// fresh working directory, and captures everything they leave behind.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// What standard input is.
enum class InputKind {
    file,      // a regular file holding the input
    pipe,      // a pipe fed with the input, then closed
    terminal,  // a pseudo-terminal, canonical mode, no echo; see run()
    path,      // `input` names an existing path (a directory, say) opened read-only
};

// What standard output is.
enum class OutputKind {
    file,         // captured into RunResult::out
    full_device,  // /dev/full: every write is refused
    closed_pipe,  // a pipe whose reader has gone
    closed,       // no standard output at all: descriptor 1 is closed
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
};

struct RunResult {
    std::string out;
    std::string err;
    int status = -1;         // exit status; 128 + signal number after a death by signal
    bool timed_out = false;
    std::string stdin_name;  // what reports call standard input: "stdin" or the terminal's path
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
