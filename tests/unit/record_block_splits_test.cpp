// Records whose ends fall anywhere in a read block. Every small block size is
// tried, with the content shifted by a leading line of every length below the
// block size, so that a carriage return is the last byte of one block and its
// line feed the first byte of the next, a Control-Z record is split the same
// way, and so on for each byte of each record. Every way of reading must cut
// the records that a plain splitter cuts; standard input on a regular file
// must also stand just after each record's line feed, and a pipe must be left
// with every byte after it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

#include "records/input_stream.hpp"
#include "tests/support/plain_splitter.hpp"
#include "scratch.hpp"

namespace {

using records::InputStream;
using Mode = InputStream::Mode;

constexpr int unit = 7;
// Kept columns: the first one only (the Control-Z test), fewer than most
// records, and all of every record.
constexpr int keeps[] = {1, 2, 4, 64};

using Expected = plain_splitter::Read;
using plain_splitter::split;

std::string shown(std::optional<std::string_view> record) {
    if (!record) return "end of file";
    std::string text = "\"";
    for (const char c : *record) {
        if (c == '\r')
            text += "\\r";
        else if (c == '\x1a')
            text += "^Z";
        else
            text += c;
    }
    return text + '"';
}

// Bytes of a pipe not yet taken by its reader.
long long untaken(int fd) {
    int available = -1;
    return ::ioctl(fd, FIONREAD, &available) == 0 ? available : -1;
}

// Reads `bytes` to the end through `stream` and describes the first read
// that differs from the splitter, or gives "" when none does.
std::string first_difference(InputStream& stream, Mode mode, int fd, std::string_view bytes, int keep) {
    std::vector<Expected> reads = split(bytes, static_cast<std::size_t>(keep));
    // End of file is met anew by every later read.
    reads.push_back({std::nullopt, bytes.size()});
    reads.push_back({std::nullopt, bytes.size()});
    for (std::size_t i = 0; i < reads.size(); ++i) {
        std::string_view record;
        const bool got = stream.read_record(keep, unit, record);
        const std::string read = "read " + std::to_string(i + 1) + ": ";
        if (got != reads[i].record.has_value() || (got && record != *reads[i].record))
            return read + "got " + shown(got ? std::optional(record) : std::nullopt) + ", want " +
                   shown(reads[i].record);
        if (mode == Mode::blocks_seek_back) {
            const off_t offset = ::lseek(fd, 0, SEEK_CUR);
            if (offset != static_cast<off_t>(reads[i].end))
                return read + "stands at " + std::to_string(offset) + ", want " +
                       std::to_string(reads[i].end);
        } else if (mode == Mode::bytewise) {
            const long long left = untaken(fd);
            if (left != static_cast<long long>(bytes.size() - reads[i].end))
                return read + "left " + std::to_string(left) + " bytes in the pipe, want " +
                       std::to_string(bytes.size() - reads[i].end);
        }
    }
    return "";
}

// A line of `length` bytes with its line feed, put before the content to
// move it along the blocks.
std::string leading_line(std::size_t length) {
    return length == 0 ? "" : std::string(length - 1, '.') + "\n";
}

struct Content {
    std::string name;
    std::string bytes;
};

// Failure messages name the content rather than show its bytes.
void PrintTo(const Content& content, std::ostream* out) { *out << content.name; }

const std::vector<Content> contents = {
    {"CarriageReturnLineFeed", "AB\r\nCD\r\n"},
    {"TwoCarriageReturns", "AB\r\r\nC\n"},
    {"CarriageReturnsInside", "\rA\rB\r\n"},
    {"CarriageReturnAtKeptEdge", "ABC\r\nABCD\r\nABCD\r\r\n"},
    {"ControlZRecord", "\x1a\nZ\n"},
    {"ControlZCarriageReturn", "\x1a\r\nZ\r\n"},
    {"ControlZTwoCarriageReturns", "\x1a\r\r\nZ\n"},
    {"ControlZWithMoreIsRecord", "\x1aZ\nZ\x1a\n\x1a\x1a\n"},
    {"ControlZLastWithoutLineFeed", "A\n\x1a"},
    {"ControlZCarriageReturnLast", "A\n\x1a\r"},
    {"LastLineWithoutLineFeed", "AB\nCDE"},
    {"LastLineJustCarriageReturn", "AB\n\r"},
    {"LastLineTwoCarriageReturns", "AB\n\r\r"},
    {"LongLineBeyondKeptColumns", "ABCDEFGHIJ\r\nK\r\r\n"},
    {"EmptyLines", "\n\n\r\n\n"},
};

class RecordBlockSplits : public testing::TestWithParam<Content> {
protected:
    // Every block size up to one that holds the shifted content whole, and
    // every shift below the block size, on a regular file.
    void read_all_splits(Mode mode) {
        const std::string& content = GetParam().bytes;
        const std::size_t largest_block = content.size() + 2;
        const std::string path = directory_ / "input.txt";
        for (std::size_t shift = 0; shift < largest_block; ++shift) {
            const std::string bytes = leading_line(shift) + content;
            test_support::write_file(path, bytes);
            const int fd = ::open(path.c_str(), O_RDONLY);
            ASSERT_GE(fd, 0);
            for (std::size_t block = shift + 1; block <= largest_block; ++block) {
                for (const int keep : keeps) {
                    ASSERT_EQ(::lseek(fd, 0, SEEK_SET), 0);
                    InputStream stream(fd, path, mode, false, block);
                    const std::string difference = first_difference(stream, mode, fd, bytes, keep);
                    if (!difference.empty()) {
                        ::close(fd);
                        FAIL() << "block " << block << ", shift " << shift << ", keep " << keep << ", "
                               << difference;
                    }
                }
            }
            ::close(fd);
        }
    }

    test_support::ScratchDirectory directory_;
};

TEST_P(RecordBlockSplits, NamedFileReadAhead) { read_all_splits(Mode::blocks); }

TEST_P(RecordBlockSplits, StandardInputOnFileSeeksBack) { read_all_splits(Mode::blocks_seek_back); }

TEST_P(RecordBlockSplits, StandardInputOnPipe) {
    const std::string& content = GetParam().bytes;
    for (const int keep : keeps) {
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        ASSERT_EQ(::write(ends[1], content.data(), content.size()), static_cast<ssize_t>(content.size()));
        ::close(ends[1]);
        InputStream stream(ends[0], "pipe", Mode::bytewise, true);
        EXPECT_EQ(first_difference(stream, Mode::bytewise, ends[0], content, keep), "") << "keep " << keep;
    }
}

INSTANTIATE_TEST_SUITE_P(Contents, RecordBlockSplits, testing::ValuesIn(contents),
                         [](const testing::TestParamInfo<Content>& info) { return info.param.name; });

// Without a block size of its own, a named file reads ahead 64 KiB at once.
TEST(UsualBlockSize, NamedFileReadsAheadWholeBlock) {
    test_support::ScratchDirectory directory;
    const std::string path = directory / "input.txt";
    std::string bytes;
    while (bytes.size() < 2 * InputStream::file_block_size) bytes += "0123456789\n";
    test_support::write_file(path, bytes);
    const int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    InputStream stream(fd, path, Mode::blocks, true);
    std::string_view record;
    ASSERT_TRUE(stream.read_record(80, unit, record));
    EXPECT_EQ(record, "0123456789");
    EXPECT_EQ(::lseek(fd, 0, SEEK_CUR), static_cast<off_t>(InputStream::file_block_size));
}

}  // namespace
