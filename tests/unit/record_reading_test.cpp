// Reading records from a named file (blocks read ahead), from a regular file
// used as standard input (block read, then seek back) and from a pipe (one
// byte per read). Each way must cut the same records and, where the stream
// is shared, leave it just after the record's line feed.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

#include "records/file_names.hpp"
#include "records/input_stream.hpp"
#include "records/record_io.hpp"
#include "scratch.hpp"

namespace {

using records::InputStream;
using Mode = InputStream::Mode;

// The record tests pass this unit number to each read. RefusedRead passes 5 instead and expects
// that number in the failure.
constexpr int unit = 7;
constexpr std::string_view control_z = "\x1a";

// Selects how OpenedStream builds its stream: named_file goes through records::open_existing,
// while the other two construct an InputStream directly on a descriptor that the test can still
// query.
enum class Way { named_file, file_seek_back, pipe_bytewise };

const char* way_name(Way way) {
    switch (way) {
        case Way::named_file: return "NamedFile";
        case Way::file_seek_back: return "FileSeekBack";
        case Way::pipe_bytewise: return "PipeBytewise";
    }
    // Reached only for a value that is none of the enumerators; the function must still return a
    // string there.
    return "?";
}

// One stream over `content`, opened the way under test. For the two shared
// ways `fd` stays usable to see how far the stream has gone.
struct OpenedStream {
    // Declared before the stream so that it is destroyed after it: members go in reverse order,
    // and the file's directory outlasts the stream reading from it.
    test_support::ScratchDirectory directory;
    std::unique_ptr<InputStream> stream;
    // Stays -1 for a named file, whose descriptor is held behind open_existing. untaken() relies
    // on that to report that there is nothing to measure.
    int fd = -1;

    OpenedStream(Way way, const std::string& content) {
        if (way == Way::pipe_bytewise) {
            int ends[2];
            if (::pipe(ends) != 0) throw std::runtime_error("pipe failed");
            // The whole content goes in before reading: it must fit the pipe.
            if (content.size() > 65536) throw std::runtime_error("content too large for a pipe");
            // Nothing reads the pipe during this write, so content beyond the pipe's capacity
            // would block here for good. The longest content sent this way is the 30,000 bytes of
            // many_short_lines.
            if (::write(ends[1], content.data(), content.size()) != static_cast<ssize_t>(content.size()))
                throw std::runtime_error("short write to pipe");
            ::close(ends[1]);
            // With the write end closed, a read past the last byte reports end of file; were it
            // still open, that read would wait forever.
            fd = ends[0];
            stream = std::make_unique<InputStream>(fd, "pipe", Mode::bytewise, true);
            return;
        }
        const std::string path = directory / "input.txt";
        test_support::write_file(path, content);
        if (way == Way::named_file) {
            stream = records::open_existing(path, unit);
        } else {
            fd = ::open(path.c_str(), O_RDONLY);
            stream = std::make_unique<InputStream>(fd, path, Mode::blocks_seek_back, true);
        }
    }

    // Bytes of the content not yet taken from the operating system.
    std::optional<long long> untaken() const {
        // A named file may be read ahead by any amount, so the caller gets no value and leaves out
        // the position check.
        if (fd < 0) return std::nullopt;
        int available = 0;
        if (::ioctl(fd, FIONREAD, &available) != 0) return std::nullopt;
        return available;
    }
};

// The position just after the record that starts at `cursor`.
std::size_t after_record(const std::string& content, std::size_t cursor) {
    // For "ABC\r\nDEF\n" the cursor goes 0, 5, 9. From 9, the content's size, the search finds
    // nothing and gives 9 again, so repeated reads at end of file expect an unchanged position.
    const std::size_t line_feed = content.find('\n', cursor);
    return line_feed == std::string::npos ? content.size() : line_feed + 1;
}

// One input and the results of successive reads. The test makes exactly as many reads as there are
// entries in `records`, so a list may stop before the content is used up, and repeated empty
// values at its end check that end of file is reported again.
struct ReadCase {
    std::string name;
    std::string content;
    // Columns kept of a record; the rest of the line must still be consumed. With 4, "ABCDEFG" is
    // expected as "ABCD".
    int keep;
    std::vector<std::optional<std::string>> records;  // empty value: end of file
};

// Cycles through 26 letters from `first`, so that a record cut at the wrong column or joined
// wrongly differs from the expected text. In line(300, 'a') the last kept column of 256 holds 'v'.
std::string line(std::size_t length, char first) {
    std::string text(length, ' ');
    for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char>(first + i % 26);
    return text;
}

ReadCase many_short_lines() {
    ReadCase c{"ManyLinesAcrossBlocks", "", 8, {}};
    for (int i = 0; i < 3000; ++i) {
        // Starting at 10000 keeps the number at five digits, so each line takes 10 bytes with its
        // line feed.
        std::string text = "line" + std::to_string(10000 + i);
        c.content += text + "\n";
        // Must be cut to the same 8 columns as `keep` above: "line10000" is expected as
        // "line1000", and so are the nine lines after it.
        c.records.push_back(text.substr(0, 8));
    }
    c.records.push_back(std::nullopt);
    return c;
}

// These two strings must stand above read_cases, which copies from them while it is built: globals
// in one file are initialized in order of definition.
const std::string line_300 = line(300, 'a');
const std::string line_10000 = line(10000, 'A');

// One carriage return directly before the line feed is dropped, and this is decided on the whole
// line, not on the kept columns: with 4 kept, "ABC\r\r\n" loses its fifth byte and gives "ABC\r".
// A line holding just Control-Z reads as end of file, yet the next read goes on with the following
// line. BytesAsTheyStand gives its lengths explicitly because a string built from a plain literal
// would stop at the zero byte.
const std::vector<ReadCase> read_cases = {
    {"CarriageReturnBeforeLineFeedDropped", "ABC\r\nDEF\n", 4, {"ABC", "DEF", std::nullopt}},
    {"SecondCarriageReturnStays", "AB\r\r\nX\n", 4, {"AB\r", "X", std::nullopt}},
    {"CarriageReturnInsideStays", "A\rB\n", 4, {"A\rB", std::nullopt}},
    {"CarriageReturnBeyondKeptColumns", "ABCDEFG\r\nABC\r\r\n", 4, {"ABCD", "ABC\r", std::nullopt}},
    {"LoneCarriageReturnIsEmptyRecord", "\r\nx\n", 4, {"", "x", std::nullopt}},
    {"LastLineWithoutLineFeed", "one\ntwo", 8, {"one", "two", std::nullopt, std::nullopt}},
    {"EmptyLines", "\n\n", 8, {"", "", std::nullopt}},
    {"EmptyInputIsEndOfFileEveryTime", "", 8, {std::nullopt, std::nullopt, std::nullopt}},
    {"EndOfFileReportedAgain", "x\n", 8, {"x", std::nullopt, std::nullopt, std::nullopt}},
    {"LongLineKeepsFirstColumns", line_300 + "\nnext\n", 256,
     {line_300.substr(0, 256), "next", std::nullopt}},
    {"LineLongerThanBlock", line_10000 + "\nB\n", 20000, {line_10000, "B", std::nullopt}},
    {"ControlZIsEndOfFileThenNextLine", std::string(control_z) + "\nafter\n", 8,
     {std::nullopt, "after", std::nullopt}},
    {"ControlZWithCarriageReturn", std::string(control_z) + "\r\nafter\n", 8, {std::nullopt, "after"}},
    {"ControlZAsLastLine", "x\n" + std::string(control_z), 8, {"x", std::nullopt, std::nullopt}},
    {"ControlZWithMoreIsRecord", std::string(control_z) + "Z\n", 8, {std::string(control_z) + "Z"}},
    {"BytesAsTheyStand", std::string("a\0b\xff\t\n", 6), 8, {std::string("a\0b\xff\t", 5)}},
    many_short_lines(),
};

// Test output shows parameters through these overloads, which keeps long or unprintable contents
// out of it.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(Way way, std::ostream* os) { *os << way_name(way); }

// Combining ways with cases holds all three ways to the same expected records.
class RecordReading : public testing::TestWithParam<std::tuple<Way, ReadCase>> {};

TEST_P(RecordReading, CutsRecordsAndTakesNothingBeyond) {
    const auto& [way, c] = GetParam();
    OpenedStream opened(way, c.content);
    std::size_t cursor = 0;
    for (std::size_t i = 0; i < c.records.size(); ++i) {
        SCOPED_TRACE("read " + std::to_string(i + 1));
        std::string_view record;
        const bool got = opened.stream->read_record(c.keep, unit, record);
        if (c.records[i]) {
            // Stops the test here on failure, since the comparison below needs a record that was
            // really read.
            ASSERT_TRUE(got);
            EXPECT_EQ(std::string(record), *c.records[i]);
        } else {
            EXPECT_FALSE(got) << "record \"" << record << '"';
        }
        // The cursor moves on after an end of file too, because a Control-Z line is consumed with
        // its line feed: in "\x1a\nafter\n" the first read gives no record but must leave the
        // stream at 2.
        cursor = after_record(c.content, cursor);
        if (way == Way::file_seek_back) {
            EXPECT_EQ(::lseek(opened.fd, 0, SEEK_CUR), static_cast<off_t>(cursor));
        } else if (auto untaken = opened.untaken()) {
            // Applies to the pipe. For "AB\r\r\nX\n", 7 bytes, the first read ends at 5 and must
            // leave 2 bytes in the pipe.
            EXPECT_EQ(*untaken, static_cast<long long>(c.content.size() - cursor));
        }
    }
}

// Joins both parts so that names stay unique across the combinations, as in
// "PipeBytewise_EmptyLines". Test names may hold only letters, digits and underscores.
std::string case_name(const testing::TestParamInfo<std::tuple<Way, ReadCase>>& info) {
    return std::string(way_name(std::get<0>(info.param))) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Ways, RecordReading,
                         testing::Combine(testing::Values(Way::named_file, Way::file_seek_back,
                                                          Way::pipe_bytewise),
                                          testing::ValuesIn(read_cases)),
                         case_name);

// A line of 50 MB is kept only as far as the layout reads.
class VeryLongLine : public testing::TestWithParam<Way> {};

TEST_P(VeryLongLine, KeepsOnlyColumnsRead) {
    std::string content(50'000'000, 'x');
    // Replaces 26 bytes by 26, so the line keeps its length of 50,000,000.
    content.replace(0, 26, "abcdefghijklmnopqrstuvwxyz");
    content += "\nafter";
    OpenedStream opened(GetParam(), content);
    std::string_view record;
    ASSERT_TRUE(opened.stream->read_record(100, unit, record));
    ASSERT_EQ(record.size(), 100u);
    // The 27th column is the filler after the alphabet, which shows that the record runs on from
    // the line's true start.
    EXPECT_EQ(record.substr(0, 27), "abcdefghijklmnopqrstuvwxyzx");
    if (GetParam() == Way::file_seek_back) {
        // The whole line and its line feed are passed over, although 100 columns are kept.
        EXPECT_EQ(::lseek(opened.fd, 0, SEEK_CUR), 50'000'001);
    }
    ASSERT_TRUE(opened.stream->read_record(100, unit, record));
    EXPECT_EQ(record, "after");
    EXPECT_FALSE(opened.stream->read_record(100, unit, record));
}

// The entire input is one record. The columns beyond 256 must be discarded up to end of file, or
// the second read would return more of them as a new record.
TEST_P(VeryLongLine, WithoutAnyLineFeed) {
    OpenedStream opened(GetParam(), std::string(50'000'000, 'y'));
    std::string_view record;
    ASSERT_TRUE(opened.stream->read_record(256, unit, record));
    EXPECT_EQ(record, std::string(256, 'y'));
    EXPECT_FALSE(opened.stream->read_record(256, unit, record));
}

// The pipe is left out because OpenedStream refuses content over 65,536 bytes for it.
INSTANTIATE_TEST_SUITE_P(Files, VeryLongLine, testing::Values(Way::named_file, Way::file_seek_back),
                         [](const testing::TestParamInfo<Way>& info) { return way_name(info.param); });

// A read the system refuses is failure 39 on the unit of the read.
class RefusedRead : public testing::TestWithParam<Mode> {};

TEST_P(RefusedRead, IsReadErrorWithSystemCode) {
    test_support::ScratchDirectory directory;
    // A directory can be opened for reading, but reading from it fails with EISDIR, so the error
    // arises in read_record and not at opening.
    const int fd = ::open(directory.path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    InputStream stream(fd, directory.path(), GetParam(), true);
    const auto failure = test_support::failure_of([&] {
        std::string_view record;
        [[maybe_unused]] const bool read = stream.read_record(8, 5, record);
    });
    ASSERT_TRUE(failure);
    EXPECT_EQ(test_support::error_number(*failure), 39);
    EXPECT_EQ(failure->unit, 5);
    EXPECT_EQ(failure->name, directory.path());
    EXPECT_EQ(failure->system_error, EISDIR);
}

INSTANTIATE_TEST_SUITE_P(Modes, RefusedRead,
                         testing::Values(Mode::blocks, Mode::blocks_seek_back, Mode::bytewise),
                         [](const testing::TestParamInfo<Mode>& info) {
                             switch (info.param) {
                                 case Mode::blocks: return "Blocks";
                                 case Mode::blocks_seek_back: return "BlocksSeekBack";
                                 case Mode::bytewise: return "Bytewise";
                             }
                             return "Unknown";
                         });

// Reads through a layout: short records pad with blanks, end of file is
// failure 24 unless the caller expects it, a bad number is failure 64.
class LayoutReading : public testing::Test {
protected:
    // Keeps the path in path_ so that tests can compare it with the name in a failure. The unit
    // given here, 1, is the one the tests also pass with their reads.
    std::unique_ptr<InputStream> open(const std::string& content) {
        path_ = directory_ / "list.txt";
        test_support::write_file(path_, content);
        return records::open_existing(path_, 1);
    }
    test_support::ScratchDirectory directory_;
    std::string path_;
};

// The layouts are template arguments of the read functions, so they need static storage and cannot
// be local variables of a test.
constexpr records::Field text_4[] = {records::text(4)};
constexpr records::Field text_256[] = {records::text(256)};
constexpr records::Field number_5[] = {records::integer(5)};
constexpr records::Field number_4[] = {records::integer(4)};

template <std::size_t n>
std::string as_string(const std::array<char, n>& text) {
    // The array has no terminating zero, so the length must be passed along.
    return {text.data(), text.size()};
}

TEST_F(LayoutReading, ShortLinesPadWithBlanks) {
    auto stream = open("\nABC\r\n");
    std::array<char, 256> wide;
    // Filled with a character that the input lacks, so the blanks checked below must have been
    // written by the read.
    wide.fill('?');
    records::read<text_256>({*stream, 1}, wide);
    EXPECT_EQ(as_string(wide), std::string(256, ' '));
    std::array<char, 4> narrow{'?', '?', '?', '?'};
    records::read<text_4>({*stream, 1}, narrow);
    EXPECT_EQ(as_string(narrow), "ABC ");
}

TEST_F(LayoutReading, EndOfFileWhereLineRequiredIsFailure24) {
    auto stream = open("only\n");
    std::array<char, 4> value{};
    records::read<text_4>({*stream, 1}, value);
    // The single line is already taken, so this read meets end of file. No system call failed,
    // hence the system error of 0 below.
    const auto failure = test_support::failure_of([&] { records::read<text_4>({*stream, 1}, value); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(test_support::error_number(*failure), 24);
    EXPECT_EQ(failure->unit, 1);
    EXPECT_EQ(failure->name, path_);
    EXPECT_EQ(failure->system_error, 0);
}

// The first Control-Z line makes read_unless_end return false, and the second makes read fail.
// Neither ends the stream: the third read still gets "next", and after it the real end of file is
// reported twice.
TEST_F(LayoutReading, ControlZEndsLoopReadAndFailsRequiredRead) {
    auto stream = open("\x1a\n\x1a\nnext\n");
    std::array<char, 4> value{'?', '?', '?', '?'};
    EXPECT_FALSE(records::read_unless_end<text_4>({*stream, 1}, value));
    const auto failure = test_support::failure_of([&] { records::read<text_4>({*stream, 1}, value); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(test_support::error_number(*failure), 24);
    EXPECT_TRUE(records::read_unless_end<text_4>({*stream, 1}, value));
    EXPECT_EQ(as_string(value), "next");
    EXPECT_FALSE(records::read_unless_end<text_4>({*stream, 1}, value));
    EXPECT_FALSE(records::read_unless_end<text_4>({*stream, 1}, value));
}

TEST_F(LayoutReading, FieldWithoutNumberIsFailure64OnTheFile) {
    auto stream = open("   12\n  1x \n");
    std::int32_t number = 0;
    records::read<number_5>({*stream, 1}, number);
    EXPECT_EQ(number, 12);
    // "  1x " fills the five columns but is no number. Even read_unless_end fails here, as it
    // tolerates end of file and not bad data.
    const auto failure = test_support::failure_of([&] {
        [[maybe_unused]] const bool got = records::read_unless_end<number_5>({*stream, 1}, number);
    });
    ASSERT_TRUE(failure);
    EXPECT_EQ(test_support::error_number(*failure), 64);
    EXPECT_EQ(failure->unit, 1);
    EXPECT_EQ(failure->name, path_);
    EXPECT_EQ(failure->system_error, 0);
}

TEST_F(LayoutReading, ColumnsBeyondLastFieldAreIgnored) {
    // The field covers columns 1 to 4, "  42"; the letters right after it must neither spoil the
    // number nor raise failure 64.
    auto stream = open("  42garbage,,,\n");
    std::int32_t number = 0;
    records::read<number_4>({*stream, 1}, number);
    EXPECT_EQ(number, 42);
}

}  // namespace
