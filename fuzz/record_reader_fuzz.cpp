// The record reader on arbitrary byte streams, in each of its three modes:
// read ahead in blocks from a file, block reads with a seek back (standard
// input on a regular file) and one byte at a time from a pipe. Every record
// is compared with a plain splitter. The first byte gives how many columns
// each read keeps, the second how many times the rest is repeated for the
// block modes, so that records also cross the block boundaries (4 KiB with
// the seek back, 64 KiB otherwise); the pipe gets the rest once.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/check.hpp"
#include "records/input_stream.hpp"

namespace {

using records::InputStream;

// One read: a record (its kept columns), or nullopt for a Control-Z record,
// which reads as end of file while the stream goes on.
struct Expected {
    std::optional<std::string> record;
    std::size_t end_offset;  // where the stream stands after the read
};

std::vector<Expected> split(std::string_view bytes, std::size_t keep) {
    std::vector<Expected> reads;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t line_feed = bytes.find('\n', start);
        const std::size_t stop = line_feed == std::string_view::npos ? bytes.size() : line_feed;
        std::string record(bytes.substr(start, stop - start));
        if (!record.empty() && record.back() == '\r') record.pop_back();
        start = line_feed == std::string_view::npos ? bytes.size() : line_feed + 1;
        if (record == "\x1a")
            reads.push_back({std::nullopt, start});
        else
            reads.push_back({record.substr(0, keep), start});
    }
    return reads;
}

int memory_file(std::string_view bytes) {
    const int fd = memfd_create("records", 0);
    FUZZ_CHECK(fd >= 0);
    FUZZ_CHECK(write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
    FUZZ_CHECK(lseek(fd, 0, SEEK_SET) == 0);
    return fd;
}

int filled_pipe(std::string_view bytes) {
    int ends[2];
    FUZZ_CHECK(pipe(ends) == 0);
    FUZZ_CHECK(write(ends[1], bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
    close(ends[1]);
    return ends[0];
}

void check_mode(InputStream::Mode mode, std::string_view bytes, int keep, const std::vector<Expected>& expected) {
    const int fd = mode == InputStream::Mode::bytewise ? filled_pipe(bytes) : memory_file(bytes);
    InputStream stream(fd, "fuzz", mode, true);
    std::size_t n = 0;
    for (const Expected& want : expected) {
        std::string_view record;
        const bool got = stream.read_record(keep, 1, record);
        if (got != want.record.has_value() || (got && record != *want.record)) {
            std::fprintf(stderr, "mode %d keep %d read %zu: got %s \"%.*s\"\n", static_cast<int>(mode), keep, n,
                         got ? "record" : "end", got ? static_cast<int>(record.size()) : 0, record.data());
            std::abort();
        }
        // Standard input on a file is left just after the record it read.
        if (mode == InputStream::Mode::blocks_seek_back)
            FUZZ_CHECK(lseek(fd, 0, SEEK_CUR) == static_cast<off_t>(want.end_offset));
        ++n;
    }
    // End of file is met anew by every later read.
    for (int again = 0; again < 2; ++again) {
        std::string_view record;
        FUZZ_CHECK(!stream.read_record(keep, 1, record));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A pipe holds 64 KiB before a write would wait for its reader.
    if (size < 2 || size > 60000) return 0;
    const int keep = 1 + data[0];
    const std::size_t repeats = 1 + data[1] % 64;
    const std::string_view once(reinterpret_cast<const char*>(data + 2), size - 2);
    std::string repeated;
    for (std::size_t i = 0; i < repeats; ++i) repeated += once;

    const std::vector<Expected> expected = split(repeated, static_cast<std::size_t>(keep));
    check_mode(InputStream::Mode::blocks, repeated, keep, expected);
    check_mode(InputStream::Mode::blocks_seek_back, repeated, keep, expected);
    check_mode(InputStream::Mode::bytewise, once, keep, split(once, static_cast<std::size_t>(keep)));
    return 0;
}
