// Writing records: a record is as long as its last written column, every
// record end writes a line, and each record reaches the file the moment it
// is complete.
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "records/file_names.hpp"
#include "records/layout.hpp"
#include "records/output_stream.hpp"
#include "records/record_io.hpp"
#include "scratch.hpp"

namespace {

using records::Sink;
using namespace records;  // the layout builders read as a table

// Given to create_new and to the Sinks of the tests that succeed; the failure tests use 6 and -1
// instead and check that the failure reports the same number.
constexpr int list_unit = 2;

struct WriteCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // characters GoogleTest allows there.
    const char* name;
    // Takes its Sink as an argument so that the same calls can run against a file, a pipe and a
    // socket.
    std::function<void(Sink)> write;
    std::string bytes;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }

constexpr Field value_then_skip[] = {integer(5), skip(15)};
constexpr Field skip_then_text[] = {skip(3), text(2)};
// Three record ends plus the end of the write itself give four line feeds.
constexpr Field three_record_ends[] = {record_end(), record_end(), record_end()};
constexpr Field title_layout[] = {literal("Title: "), text(4)};
// With one value, 1, the write gives "   1", then the literal X, and stops at the second integer,
// so Y never appears.
constexpr Field literal_until_missing_value[] = {integer(4), literal("X"), integer(4), literal("Y")};
// The skip stands right before the field that gets no value, so its two columns must leave no
// blanks: the second record is "X", not "X  ".
constexpr Field stop_in_second_record[] = {integer(4), record_end(), literal("X"), skip(2), integer(4)};
constexpr Field two_records[] = {integer(4), record_end(), integer(4)};
constexpr Field ends_with_record_end[] = {integer(4), record_end()};
constexpr std::array<Field, 0> no_fields{};
// 10000 needs five characters in a field of four, which gives "****"; the text after it must still
// land in columns 5 and 6.
constexpr Field overflow_then_text[] = {integer(4), text(2)};
// The values used with this layout fill both decimal fields to all ten columns, so "1234.56702"
// and "-999.99902" stand with no blank between them.
constexpr Field atom_like[] = {decimal(10, 5), decimal(10, 5), skip(1), integer(5), skip(1), text(4)};
constexpr Field wide_text[] = {text(8)};
constexpr Field short_after_wide[] = {skip(2), integer(2)};
constexpr Field long_text[] = {text(5000)};
// The skipped columns of the second record lie where the first had "ABC"; they must come out as
// blanks, not as leftovers.
constexpr Field short_after_long_record[] = {literal("ABCDEFGH"), record_end(), skip(3), text(1)};

// The value of a text field: the characters of a literal, without its NUL.
template <std::size_t n>
constexpr std::array<char, n - 1> chars(const char (&text)[n]) {
    // n counts the closing NUL, so chars("AB") has n = 3 and gives an array of two, the exact
    // width that text(2) takes.
    std::array<char, n - 1> value{};
    for (std::size_t i = 0; i + 1 < n; ++i) value[i] = text[i];
    return value;
}

const std::string give_info = "Give exceptional residue info: res, atom, rad ";
const auto five_thousand_x = [] {
    std::array<char, 5000> value;
    value.fill('x');
    return value;
}();

// Each expected string must end in a line feed, because WritesOneCallPerRecord cuts it into
// records there and its loop relies on finding one.
const WriteCase write_cases[] = {
    {"SkipAtEndAddsNothing", [](Sink s) { write<value_then_skip>(s, 42); }, "   42\n"},
    {"SkipBeforeFieldShowsBlanks", [](Sink s) { write<skip_then_text>(s, chars("AB")); }, "   AB\n"},
    {"ThreeRecordEndsGiveFourLines", [](Sink s) { write<three_record_ends>(s); }, "\n\n\n\n"},
    {"LiteralAndTrailingBlankOfText", [](Sink s) { write<title_layout>(s, chars("ABC ")); }, "Title: ABC \n"},
    {"WriteEndsAtValueFieldWithoutValue", [](Sink s) { write_partial<literal_until_missing_value>(s, 1); },
     "   1X\n"},
    {"WriteEndingInSecondRecordKeepsWhatCameBefore",
     [](Sink s) { write_partial<stop_in_second_record>(s, 1); }, "   1\nX\n"},
    {"RecordEndBetweenValues", [](Sink s) { write<two_records>(s, 1, 2); }, "   1\n   2\n"},
    {"LayoutEndingInRecordEndWritesEmptyLine", [](Sink s) { write<ends_with_record_end>(s, 1); }, "   1\n\n"},
    {"NothingWrittenIsEmptyLine", [](Sink s) { write<no_fields>(s); }, "\n"},
    {"OverflowFieldAndRestOfRecord", [](Sink s) { write<overflow_then_text>(s, 10000, chars("AB")); },
     "****AB\n"},
    {"AtomFields",
     [](Sink s) { write<atom_like>(s, 1234.5670166015625f, -999.9990234375f, 17, chars("CA  ")); },
     "1234.56702-999.99902    17 CA  \n"},
    {"RecordInHandStartsAfreshEachWrite",
     [](Sink s) {
         // Fills columns 1 to 8, so anything kept from this record would show in the three blanks
         // before the 7 of the next write.
         write<wide_text>(s, chars("ABCDEFGH"));
         write<short_after_wide>(s, 7);
     },
     "ABCDEFGH\n   7\n"},
    {"ShortRecordAfterLongOneInTheSameWrite", [](Sink s) { write<short_after_long_record>(s, 'Z'); },
     "ABCDEFGH\n   Z\n"},
    {"ListLineWithNothing", [](Sink s) { write_list_line(s); }, " \n"},
    {"ListLineKeepsTrailingBlank", [](Sink s) { write_list_line(s, give_info); }, " " + give_info + "\n"},
    {"ListLineAfterLongRecord",
     [](Sink s) {
         write<wide_text>(s, chars("ABCDEFGH"));
         write_list_line(s, "ok");
     },
     "ABCDEFGH\n ok\n"},
    {"LongRecord", [](Sink s) { write<long_text>(s, five_thousand_x); },
     std::string(5000, 'x') + "\n"},
};

class RecordWriting : public testing::TestWithParam<WriteCase> {};

TEST_P(RecordWriting, WritesExactBytesToFile) {
    test_support::ScratchDirectory directory;
    const std::string path = directory / "out.txt";
    {
        // The inner block destroys the stream before the file is read back; RecordDelivery covers
        // reading while it is still open.
        auto stream = records::create_new(path, list_unit);
        GetParam().write({*stream, list_unit});
    }
    EXPECT_EQ(test_support::read_file(path), GetParam().bytes);
}

TEST_P(RecordWriting, WritesExactBytesToPipe) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    {
        // Everything is written before anything is read, on one thread, so a case's output must
        // fit in the pipe's buffer. The longest here is 5001 bytes. The stream must also be gone
        // before drain runs, since drain waits until the write end is closed.
        OutputStream stream(ends[1], "pipe", true);
        GetParam().write({stream, list_unit});
    }
    EXPECT_EQ(test_support::drain(ends[0]), GetParam().bytes);
    ::close(ends[0]);
}

// A socket that keeps message boundaries shows each write call as one
// message: each must be one whole record with its line feed.
TEST_P(RecordWriting, WritesOneCallPerRecord) {
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends), 0);
    {
        OutputStream stream(ends[1], "socket", true);
        GetParam().write({stream, list_unit});
    }
    std::vector<std::string> messages;
    // Larger than the longest record, as a message that does not fit the buffer would be cut short
    // by recv.
    std::vector<char> buffer(1 << 16);
    // recv returns 0 once the other end is closed and the queued messages are used up, which ends
    // the loop.
    for (ssize_t n; (n = ::recv(ends[0], buffer.data(), buffer.size(), 0)) > 0;)
        messages.emplace_back(buffer.data(), static_cast<std::size_t>(n));
    ::close(ends[0]);
    std::vector<std::string> records;
    const std::string& bytes = GetParam().bytes;
    // Cuts the expected bytes after each line feed: for "   1\n   2\n" the first end is 4, giving
    // five characters, and the next record starts at 5.
    for (std::size_t at = 0, end; at < bytes.size(); at = end + 1) {
        end = bytes.find('\n', at);
        records.push_back(bytes.substr(at, end + 1 - at));
    }
    // Compares number and content, so a record split over two calls fails, and so do two records
    // joined in one.
    EXPECT_EQ(messages, records);
}

INSTANTIATE_TEST_SUITE_P(Table, RecordWriting, testing::ValuesIn(write_cases),
                         [](const testing::TestParamInfo<WriteCase>& info) { return info.param.name; });

// Nothing is held back: each record is in the file before the next write.
TEST(RecordDelivery, EachRecordIsOnDiskWhenComplete) {
    test_support::ScratchDirectory directory;
    const std::string path = directory / "out.txt";
    // Stays open to the end of the test, so the bytes read back cannot be owed to a flush on
    // closing.
    auto stream = records::create_new(path, list_unit);
    EXPECT_EQ(test_support::read_file(path), "");  // the file exists, empty, from its creation
    static constexpr Field one[] = {integer(3)};
    write<one>({*stream, list_unit}, 1);
    EXPECT_EQ(test_support::read_file(path), "  1\n");
    write_list_line({*stream, list_unit}, "two");
    EXPECT_EQ(test_support::read_file(path), "  1\n two\n");
}

TEST(RecordDelivery, RefusedWriteIsFailure38WithSystemCode) {
    // This Linux device accepts being opened but refuses writes with ENOSPC, as a full disk would.
    const int fd = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(fd, 0);
    OutputStream stream(fd, "/dev/full", true);
    static constexpr Field one[] = {integer(3)};
    struct Attempt {
        int unit;
        std::function<void(Sink)> write;
    };
    // One formatted record and one list line, each with its own unit, to show that both ways of
    // writing report the failure alike.
    const Attempt attempts[] = {
        {6, [&](Sink s) { write<one>(s, 1); }},
        {-1, [&](Sink s) { write_list_line(s, "question"); }},
    };
    for (const Attempt& attempt : attempts) {
        const auto failure = test_support::failure_of([&] { attempt.write({stream, attempt.unit}); });
        // Stops the test here when nothing was raised, since the lines below dereference the
        // result.
        ASSERT_TRUE(failure);
        EXPECT_EQ(test_support::error_number(*failure), 38);
        EXPECT_EQ(failure->unit, attempt.unit);
        EXPECT_EQ(failure->name, "/dev/full");
        EXPECT_EQ(failure->system_error, ENOSPC);
    }
}

TEST(RecordDelivery, PipeWithoutReaderIsFailure38) {
    // As in the programs, a reader gone is a refused write, not a signal.
    auto* previous = std::signal(SIGPIPE, SIG_IGN);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    OutputStream stream(ends[1], "stdout", true);
    // The read end is already closed, so with SIGPIPE ignored the write returns EPIPE.
    const auto failure = test_support::failure_of([&] { write_list_line({stream, 6}, "x"); });
    // Restored before the assertion below, which leaves the function when it fails and would
    // otherwise keep the signal ignored for later tests.
    std::signal(SIGPIPE, previous);
    ASSERT_TRUE(failure);
    EXPECT_EQ(test_support::error_number(*failure), 38);
    EXPECT_EQ(failure->unit, 6);
    EXPECT_EQ(failure->name, "stdout");
    EXPECT_EQ(failure->system_error, EPIPE);
}

}  // namespace
