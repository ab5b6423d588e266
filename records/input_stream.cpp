/*
 * Splits a file descriptor's bytes into records at line feeds. read_record clears the per-record
 * state, lets the bytewise or the block reader fill it, then drops a closing carriage return and
 * tests for Control-Z. total_ and last_ describe the whole record even where only its first `keep`
 * columns are kept. The view handed out points into block_ or kept_, so it holds only until the
 * next read_record.
 */
#include "records/input_stream.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "records/failure.hpp"
#include "records/standard_names.hpp"

namespace records {
namespace {

constexpr char control_z = 26;

}  // namespace

InputStream::InputStream(int fd, std::string name, Mode mode, bool owned, std::size_t block_size)
    : fd_(fd), name_(std::move(name)), mode_(mode), owned_(owned) {
    if (mode_ != Mode::bytewise) {
        const std::size_t usual = mode_ == Mode::blocks ? file_block_size : seek_back_block_size;
        block_size_ = block_size != 0 ? block_size : usual;
        block_ = std::make_unique_for_overwrite<char[]>(block_size_);
    }
    kept_.reserve(256);
}

InputStream::~InputStream() {
    if (owned_) ::close(fd_);
}

InputStream& InputStream::standard_input() {
    static InputStream stream = [] {
        // Seeking back needs a regular file; for a pipe or terminal, or when fstat fails,
        // single-byte reads keep from taking more than the record.
        struct stat st {};
        const bool regular = ::fstat(STDIN_FILENO, &st) == 0 && S_ISREG(st.st_mode);
        return InputStream(STDIN_FILENO, standard_stream_name(STDIN_FILENO, "stdin"),
                           regular ? Mode::blocks_seek_back : Mode::bytewise, false);
    }();
    return stream;
}

// Overwrites the block from its start, so it may be called only once begin_ has reached end_.
// False means end of file.
bool InputStream::fill(int unit) {
    for (;;) {
        ssize_t got = ::read(fd_, block_.get(), block_size_);
        if (got > 0) {
            begin_ = 0;
            end_ = static_cast<std::size_t>(got);
            return true;
        }
        if (got == 0) return false;
        if (errno != EINTR) fail(Error::read_error, unit, name_, errno);
    }
}

void InputStream::read_bytewise_record(int keep, int unit, bool& any_byte) {
    for (;;) {
        char c;
        ssize_t got = ::read(fd_, &c, 1);
        if (got < 0) {
            if (errno == EINTR) continue;
            fail(Error::read_error, unit, name_, errno);
        }
        if (got == 0) return;
        // Set before the line feed test, so an empty line counts as a record while an immediate
        // end of file does not.
        any_byte = true;
        if (c == '\n') return;
        ++total_;
        last_ = c;
        if (static_cast<int>(kept_.size()) < keep) kept_.push_back(c);
    }
}

void InputStream::read_block_record(int keep, int unit, bool& any_byte) {
    for (bool first_chunk = true;; first_chunk = false) {
        if (begin_ == end_ && !fill(unit)) return;
        const char* start = block_.get() + begin_;
        const std::size_t available = end_ - begin_;
        const char* line_feed = static_cast<const char*>(std::memchr(start, '\n', available));
        const std::size_t n = line_feed ? static_cast<std::size_t>(line_feed - start) : available;
        if (n > 0) {
            total_ += static_cast<long long>(n);
            last_ = start[n - 1];
        }
        any_byte = true;
        if (line_feed && first_chunk) {
            // The whole record lies in the block: no copy is needed.
            record_ = std::string_view(start, std::min(n, static_cast<std::size_t>(keep)));
        } else {
            // Example: keep 80, a chunk of 50 bytes, then one of 40 with the line feed. The first
            // goes to kept_, since the next fill overwrites the block; then room is 30, and total_
            // ends at 90.
            const std::size_t room = static_cast<std::size_t>(keep) - std::min(kept_.size(), static_cast<std::size_t>(keep));
            if (room > 0) kept_.append(start, std::min(room, n));
            record_ = kept_;
        }
        if (line_feed) {
            begin_ += n + 1;
            if (mode_ == Mode::blocks_seek_back && begin_ < end_) {
                // Leave the stream just after this record for whoever reads
                // next; the block keeps its bytes until the next read.
                const off_t unread = static_cast<off_t>(end_ - begin_);
                if (::lseek(fd_, -unread, SEEK_CUR) < 0) fail(Error::read_error, unit, name_, errno);
                begin_ = end_ = 0;
            }
            return;
        }
        begin_ = end_;
    }
}

bool InputStream::read_record(int keep, int unit, std::string_view& record) {
    keep = std::max(keep, 1);  // the Control-Z test needs the first column
    kept_.clear();
    record_ = {};
    total_ = 0;
    last_ = 0;
    bool any_byte = false;
    if (mode_ == Mode::bytewise) {
        read_bytewise_record(keep, unit, any_byte);
        record_ = kept_;
    } else {
        read_block_record(keep, unit, any_byte);
    }
    if (!any_byte) return false;
    // The carriage return may lie beyond the kept columns: "ab\r" with keep 2 leaves record_
    // alone, with keep 5 it is cut from 3 to 2.
    if (total_ > 0 && last_ == '\r') {
        --total_;
        if (static_cast<long long>(record_.size()) > total_) record_ = record_.substr(0, static_cast<std::size_t>(total_));
    }
    // Tests total_, not the kept size, so a longer record that merely starts with Control-Z stays
    // data.
    if (total_ == 1 && record_[0] == control_z) return false;
    record = record_;
    return true;
}

}  // namespace records
