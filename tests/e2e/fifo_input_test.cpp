// An input file that is a FIFO or a pipe: the run ends at its writer's end
// of file, with the same records, lists, echoes and exit status as on a
// regular file holding the same bytes. A program that held the FIFO open for
// writing too would be one of its own writers and wait forever.
#include "cases.hpp"
#include "merisk_expected.hpp"
#include "talvex_expected.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace e2e {
namespace {

namespace mx = merisk_expected;
using talvex_expected::at_default;
using talvex_expected::pdb_line;
using talvex_expected::sequence_line;

const std::string pdb = pdb_line({}) + pdb_line({.name = " N  ", .number = "   2"}) + "END\n";
const std::string talvex_coordinates =
    " \n" + at_default("    1", "ALA ", "CA  ") + at_default("    2", "ALA ", "N   ");
const std::string talvex_sequence = sequence_line("   1", "   1", "ALA ") + sequence_line("   2", "   2", "ALA ");

const std::string coordinate_list = mx::coordinate_title + mx::atom_record("3", "GLY", "CA");
const std::string merisk_typed = "00001 00009 A\n\n\n";
const std::string merisk_through_title = mx::through_title({"                1     9 A"}, {});
const std::string radius_list = mx::radius_line("1", "CA", "GLYA", "3", "  1.9000");

// Writes `content` into the FIFO once a reader has opened it, then closes it.
class FifoWriter {
public:
    FifoWriter(const std::string& path, std::string content)
        : thread_([path, content = std::move(content)] {
              const int fd = ::open(path.c_str(), O_WRONLY);
              if (fd < 0) return;
              for (std::size_t done = 0; done < content.size();) {
                  const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
                  if (n <= 0) break;
                  done += static_cast<std::size_t>(n);
              }
              ::close(fd);
          }) {}
    ~FifoWriter() {
        // A program that never opened the FIFO leaves the writer waiting: open
        // it for reading here so that the writer's open returns.
        const int fd = ::open(path_unused_.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
        thread_.join();
    }

    void release_if_unopened(const std::string& path) { path_unused_ = path; }

private:
    std::thread thread_;
    std::string path_unused_;
};

struct FifoCase {
    std::string name;
    std::string program;
    std::string fifo_content;
    std::string input;  // the answers; "{DIR}" is expanded
    std::string out;
    std::string err;
    int status = 0;
    std::map<std::string, std::string> made;  // besides the FIFO itself
};

const std::vector<FifoCase> fifo_cases = {
    {
        .name = "talvex_reads_a_whole_structure",
        .program = "talvex",
        .fifo_content = pdb,
        .input = "in.fifo\ncoords\nseq\n",
        .out = talvex_expected::questions,
        .made = {{"coords", talvex_coordinates}, {"seq", talvex_sequence}},
    },
    {
        .name = "talvex_writer_closes_at_once",
        .program = "talvex",
        .fifo_content = "",
        .input = "in.fifo\ncoords\nseq\n",
        .out = talvex_expected::questions,
        .made = {{"coords", " \n"}, {"seq", ""}},
    },
    {
        .name = "merisk_reads_a_whole_coordinate_list",
        .program = "merisk",
        .fifo_content = coordinate_list,
        .input = "in.fifo\nradii\n" + merisk_typed,
        .out = merisk_through_title + "       1 atoms output\n",
        .made = {{"radii", radius_list}},
    },
    {
        .name = "merisk_writer_closes_at_once",
        .program = "merisk",
        .fifo_content = "",
        .input = "in.fifo\nradii\n" + merisk_typed,
        .out = mx::through_title({"                1     9 A"}, {}, ""),
        .err = "severe (24): end-of-file during read, unit 1, file {DIR}/in.fifo\n",
        .status = 24,
        .made = {{"radii", ""}},
    },
};

void PrintTo(const FifoCase& c, std::ostream* os) { *os << c.name; }

class FifoInput : public testing::TestWithParam<std::tuple<FifoCase, InputKind>> {};

TEST_P(FifoInput, EndsAtTheWritersEnd) {
    const auto& [c, kind] = GetParam();
    Workdir dir;
    const std::string fifo = dir.file("in.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
    RunResult result;
    {
        FifoWriter writer(fifo, c.fifo_content);
        writer.release_if_unopened(fifo);
        RunOptions options{.input_kind = kind, .input = expand(c.input, dir, {}), .timeout_seconds = 10};
        result = run(c.program, dir, options);
    }
    ASSERT_FALSE(result.timed_out) << c.name << ": the run did not end at the writer's end of file";
    EXPECT_EQ(result.out, expand(c.out, dir, result));
    EXPECT_EQ(result.err, expand(c.err, dir, result));
    EXPECT_EQ(result.status, c.status);
    std::map<std::string, std::string> expected = c.made;
    expected["in.fifo"] = "<other>";
    EXPECT_EQ(dir.contents(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FifoInput,
                         testing::Combine(testing::ValuesIn(fifo_cases),
                                          testing::Values(InputKind::file, InputKind::pipe)),
                         [](const testing::TestParamInfo<std::tuple<FifoCase, InputKind>>& info) {
                             return std::get<0>(info.param).name + "_" +
                                    input_kind_name(std::get<1>(info.param));
                         });

// "/dev/stdin" named as the input while standard input is a pipe: the
// answers come first, one byte per read, and the rest of the same pipe is the
// input file, read to the end of the pipe.
TEST(PipeInput, DevStdinAfterTheAnswers) {
    Workdir dir;
    const RunResult talvex_result =
        run("talvex", dir, {.input_kind = InputKind::pipe, .input = "/dev/stdin\ncoords\nseq\n" + pdb,
                            .timeout_seconds = 10});
    ASSERT_FALSE(talvex_result.timed_out) << "talvex did not end at the end of the pipe";
    EXPECT_EQ(talvex_result.out, talvex_expected::questions);
    EXPECT_EQ(talvex_result.err, "");
    EXPECT_EQ(talvex_result.status, 0);
    EXPECT_EQ(dir.contents(), (std::map<std::string, std::string>{{"coords", talvex_coordinates},
                                                                  {"seq", talvex_sequence}}));

    Workdir second;
    const RunResult merisk_result = run(
        "merisk", second,
        {.input_kind = InputKind::pipe, .input = "/dev/stdin\nradii\n" + merisk_typed + coordinate_list,
         .timeout_seconds = 10});
    ASSERT_FALSE(merisk_result.timed_out) << "merisk did not end at the end of the pipe";
    EXPECT_EQ(merisk_result.out, merisk_through_title + "       1 atoms output\n");
    EXPECT_EQ(merisk_result.err, "");
    EXPECT_EQ(merisk_result.status, 0);
    EXPECT_EQ(second.contents(), (std::map<std::string, std::string>{{"radii", radius_list}}));
}

}  // namespace
}  // namespace e2e
