// The record reader on arbitrary byte streams, in each of its three modes:
// read ahead in blocks (a named file), block reads with a seek back
// (standard input on a regular file) and one byte at a time (a pipe). Every
// record is compared with a plain splitter, and the stream must stand just
// after the record's line feed wherever the reader promises it. The first
// byte gives how many columns each read keeps; the low six bits of the
// second give the block size, 1 to 64 bytes, so that record ends fall at
// every place of a block; its high two bits how often a read is interrupted.
//
// The streams live in memory: this target links with --wrap=read and
// --wrap=lseek, so the reader's system calls on `memory_fd` reach
// `MemoryStream` below and those on any other descriptor the operating
// system. Were the wrapping lost, the reads of `memory_fd` would be refused
// and the first input would end in an uncaught read failure.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/check.hpp"
#include "records/input_stream.hpp"
#include "tests/support/plain_splitter.hpp"

namespace {

using records::InputStream;

// No open descriptor of the process has this number.
constexpr int memory_fd = 1 << 20;

struct MemoryStream {
    std::string_view bytes;
    bool pipe;                  // a pipe cannot seek
    unsigned interrupt_every;   // every n-th read fails with EINTR; 0: none
    std::size_t offset = 0;
    unsigned reads = 0;
};

MemoryStream* open_stream = nullptr;

}  // namespace

// The stand-ins are not what is fuzzed: left out of the coverage they would
// only slow every read down.
#define NOT_FUZZED __attribute__((no_sanitize("coverage")))

extern "C" ssize_t __real_read(int fd, void* buffer, std::size_t count);
extern "C" off_t __real_lseek(int fd, off_t offset, int whence);

extern "C" NOT_FUZZED ssize_t __wrap_read(int fd, void* buffer, std::size_t count) {
    if (fd != memory_fd || !open_stream) return __real_read(fd, buffer, count);
    MemoryStream& stream = *open_stream;
    if (stream.interrupt_every != 0 && ++stream.reads % stream.interrupt_every == 0) {
        errno = EINTR;
        return -1;
    }
    const std::size_t left = stream.bytes.size() - std::min(stream.offset, stream.bytes.size());
    const std::size_t n = std::min(count, left);
    if (n > 0) std::memcpy(buffer, stream.bytes.data() + stream.offset, n);
    stream.offset += n;
    return static_cast<ssize_t>(n);
}

extern "C" NOT_FUZZED off_t __wrap_lseek(int fd, off_t offset, int whence) {
    if (fd != memory_fd || !open_stream) return __real_lseek(fd, offset, whence);
    MemoryStream& stream = *open_stream;
    if (stream.pipe) {
        errno = ESPIPE;
        return -1;
    }
    const off_t from = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<off_t>(stream.offset)
                                            : static_cast<off_t>(stream.bytes.size());
    if (offset < -from) {
        errno = EINVAL;
        return -1;
    }
    stream.offset = static_cast<std::size_t>(from + offset);
    return from + offset;
}

namespace {

using Expected = plain_splitter::Read;
using plain_splitter::split;

void check_mode(InputStream::Mode mode, std::string_view bytes, int keep, std::size_t block_size,
                unsigned interrupt_every, const std::vector<Expected>& expected) {
    const bool pipe = mode == InputStream::Mode::bytewise;
    MemoryStream memory{bytes, pipe, interrupt_every};
    open_stream = &memory;
    InputStream stream(memory_fd, "fuzz", mode, false, block_size);
    std::size_t n = 0;
    for (const Expected& want : expected) {
        std::string_view record;
        const bool got = stream.read_record(keep, 1, record);
        if (got != want.record.has_value() || (got && record != *want.record)) {
            std::fprintf(stderr, "mode %d keep %d block %zu read %zu: got %s \"%.*s\"\n",
                         static_cast<int>(mode), keep, block_size, n, got ? "record" : "end",
                         got ? static_cast<int>(record.size()) : 0, record.data());
            std::abort();
        }
        // Standard input, from a file or a pipe, is left just after the
        // record it read.
        if (mode != InputStream::Mode::blocks) FUZZ_CHECK(memory.offset == want.end);
        ++n;
    }
    // End of file is met anew by every later read.
    for (int again = 0; again < 2; ++again) {
        std::string_view record;
        FUZZ_CHECK(!stream.read_record(keep, 1, record));
    }
    open_stream = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int keep = 1 + data[0];
    const std::size_t block_size = 1 + (data[1] & 63);
    constexpr unsigned interruptions[] = {0, 2, 3, 7};
    const unsigned interrupt_every = interruptions[data[1] >> 6];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);

    const std::vector<Expected> expected = split(bytes, static_cast<std::size_t>(keep));
    using Mode = InputStream::Mode;
    for (const Mode mode : {Mode::blocks, Mode::blocks_seek_back, Mode::bytewise})
        check_mode(mode, bytes, keep, block_size, interrupt_every, expected);
    return 0;
}
