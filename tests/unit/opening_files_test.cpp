// Opening an existing file and creating a new one: which refusal gives which
// failure, what the failure names, and that nothing on disk is changed.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "records/file_names.hpp"
#include "scratch.hpp"

namespace {

// gtest builds a new fixture for each test, so every test starts with its own scratch directory
// and entries made by one cannot disturb another.
class OpeningFiles : public testing::Test {
protected:
    std::string path(const std::string& name) const { return scratch_ / name; }

    // Compares every part of a failure: number, unit, name and system error. The ASSERT_TRUE
    // leaves only this helper, so the calling test goes on after a missing failure.
    void expect_failure(const std::optional<records::Failure>& failure, int error, int unit,
                        const std::string& name, int system_error) {
        ASSERT_TRUE(failure);
        EXPECT_EQ(test_support::error_number(*failure), error);
        EXPECT_EQ(failure->unit, unit);
        EXPECT_EQ(failure->name, name);
        EXPECT_EQ(failure->system_error, system_error) << std::strerror(failure->system_error);
    }
    // Opening uses unit 1 and creating uses unit 2, so a failure must carry the unit its caller
    // passed.
    void expect_open_failure(const std::string& full, int error, int system_error) {
        const auto failure = test_support::failure_of([&] { records::open_existing(full, 1); });
        expect_failure(failure, error, 1, full, system_error);
    }
    void expect_create_failure(const std::string& full, int error, int system_error) {
        const auto failure = test_support::failure_of([&] { records::create_new(full, 2); });
        expect_failure(failure, error, 2, full, system_error);
    }

    test_support::ScratchDirectory scratch_;
};

// Every refusal the system can give an open or a creation, and the failure
// it becomes; and which refusals of the read-write open of an input file let
// it be tried again for reading only. EROFS and EPERM cannot be provoked here.
struct Refusal {
    int system_error;
    // Written in the table as a plain number, so a change to the enumerators' values shows up as a
    // failed test.
    int failure;
    bool read_only_retry;
};

// gtest finds this by the argument's type and prints, for example, ENOENT in place of raw bytes.
// strerrorname_np is a GNU extension of the C library.
void PrintTo(const Refusal& r, std::ostream* os) { *os << strerrorname_np(r.system_error); }

class RefusalOfOpen : public testing::TestWithParam<Refusal> {};

// Asks the two mapping functions directly, without touching a file, so errors that are hard to
// provoke are covered too.
TEST_P(RefusalOfOpen, GivesItsFailure) {
    const Refusal& r = GetParam();
    EXPECT_EQ(static_cast<int>(records::error_for_open(r.system_error)), r.failure) << std::strerror(r.system_error);
    EXPECT_EQ(records::read_only_retry_allowed(r.system_error), r.read_only_retry) << std::strerror(r.system_error);
}

// Errors without a number of their own become 30. The two answers are independent: EPERM is
// reported as 30 yet allows the retry, as EACCES and EROFS do. Those three can mean that only
// writing was refused, whereas ENOENT, for one, would simply come back.
INSTANTIATE_TEST_SUITE_P(Errors, RefusalOfOpen,
                         testing::Values(Refusal{ENOENT, 29, false}, Refusal{EEXIST, 10, false},
                                         Refusal{EACCES, 9, true}, Refusal{EROFS, 9, true},
                                         Refusal{ENXIO, 42, false}, Refusal{ENOTDIR, 43, false},
                                         Refusal{ENAMETOOLONG, 43, false}, Refusal{EPERM, 30, true},
                                         Refusal{EISDIR, 30, false}, Refusal{ELOOP, 30, false},
                                         Refusal{EMFILE, 30, false}, Refusal{ENFILE, 30, false},
                                         Refusal{ENOSPC, 30, false}, Refusal{EDQUOT, 30, false},
                                         Refusal{ETXTBSY, 30, false}, Refusal{ENODEV, 30, false},
                                         Refusal{EOVERFLOW, 30, false}, Refusal{EINVAL, 30, false}),
                         [](const testing::TestParamInfo<Refusal>& info) {
                             return std::string(strerrorname_np(info.param.system_error));
                         });

bool exists(const std::string& path) {
    struct stat st {};
    // lstat does not follow a symbolic link, so a dangling link counts as an existing entry, which
    // stat would report as missing.
    return ::lstat(path.c_str(), &st) == 0;
}

TEST_F(OpeningFiles, ExistingFileOpensByItsFullName) {
    test_support::write_file(path("in.pdb"), "ATOM\n");
    test_support::ScopedCurrentDirectory directory(scratch_.path());
    // The blanks around the answer are dropped and the rest is taken from the current directory,
    // so the stream's name is the absolute path.
    auto stream = records::open_existing("  in.pdb  ", 1);
    EXPECT_EQ(stream->name(), path("in.pdb"));
    std::string_view record;
    ASSERT_TRUE(stream->read_record(4, 1, record));
    EXPECT_EQ(record, "ATOM");
}

TEST_F(OpeningFiles, ReadOnlyFileOpens) {
    test_support::write_file(path("ro.pdb"), "kept\n");
    // Root may write the file whatever its mode says, so the read-only retry is certain to be
    // needed only in the test that runs as nobody.
    ASSERT_EQ(::chmod(path("ro.pdb").c_str(), 0444), 0);
    auto stream = records::open_existing(path("ro.pdb"), 1);
    std::string_view record;
    ASSERT_TRUE(stream->read_record(8, 1, record));
    EXPECT_EQ(record, "kept");
}

TEST_F(OpeningFiles, MissingFileIsFailure29AndNotCreated) {
    expect_open_failure(path("missing.pdb"), 29, ENOENT);
    // The lookup that failed must not leave an empty file behind.
    EXPECT_FALSE(exists(path("missing.pdb")));
}

TEST_F(OpeningFiles, DirectoryIsFailure30) { expect_open_failure(scratch_.path(), 30, EISDIR); }

TEST_F(OpeningFiles, PathThroughRegularFileIsFailure43) {
    test_support::write_file(path("file"), "");
    expect_open_failure(path("file/x"), 43, ENOTDIR);
}

TEST_F(OpeningFiles, OverlongPathComponentIsFailure43) {
    // 300 characters exceed the usual 255-byte limit of one component while the whole name stays
    // below 1024. The refusal therefore comes from the system, with its error number, and not from
    // full_name's own length check.
    expect_open_failure(path(std::string(300, 'n')), 43, ENAMETOOLONG);
}

TEST_F(OpeningFiles, SymbolicLinkLoopIsFailure30) {
    // Each link names the other, so following either one never reaches a file.
    ASSERT_EQ(::symlink(path("b").c_str(), path("a").c_str()), 0);
    ASSERT_EQ(::symlink(path("a").c_str(), path("b").c_str()), 0);
    expect_open_failure(path("a"), 30, ELOOP);
}

TEST_F(OpeningFiles, SocketIsFailure42) {
    const std::string socket_path = path("sock");
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a short fixed array. The strict comparison leaves room for the terminating NUL
    // that strcpy adds.
    ASSERT_LT(socket_path.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socket_path.c_str());
    // Binding is what creates the socket's entry on disk.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    expect_open_failure(socket_path, 42, ENXIO);
    // Creation is refused for an entry of any kind, so the socket's own error, ENXIO, does not
    // appear here.
    expect_create_failure(socket_path, 10, EEXIST);
    ::close(fd);
}

TEST_F(OpeningFiles, BlankAnswerIsFailure43ForBoth) {
    // A blank answer is refused before the system is asked, hence the placeholder name and system
    // error 0.
    expect_failure(test_support::failure_of([] { records::open_existing("    ", 1); }), 43, 1, "\"Unknown\"", 0);
    expect_failure(test_support::failure_of([] { records::create_new("    ", 4); }), 43, 4, "\"Unknown\"", 0);
}

TEST_F(OpeningFiles, CreatingOverExistingFileIsFailure10AndLeavesIt) {
    test_support::write_file(path("list.txt"), "old contents\n");
    expect_create_failure(path("list.txt"), 10, EEXIST);
    // The refusal must come before anything could truncate the file.
    EXPECT_EQ(test_support::read_file(path("list.txt")), "old contents\n");
}

TEST_F(OpeningFiles, CreatingOverDirectoryIsFailure10) {
    ASSERT_EQ(::mkdir(path("dir").c_str(), 0755), 0);
    expect_create_failure(path("dir"), 10, EEXIST);
}

TEST_F(OpeningFiles, CreatingOverDirectoryNamedWithSlashIsFailure10) {
    ASSERT_EQ(::mkdir(path("dir").c_str(), 0755), 0);
    test_support::write_file(path("dir/kept"), "kept\n");
    // The trailing slash must not hide that the entry exists: an existing directory gives 10,
    // while a missing name with a slash gives 30.
    expect_create_failure(path("dir/"), 10, EEXIST);
    EXPECT_EQ(test_support::read_file(path("dir/kept")), "kept\n");
    // A slash after a name that names nothing still names no file.
    expect_create_failure(path("none/"), 30, EISDIR);
    EXPECT_FALSE(exists(path("none")));
}

// The reader runs in a child process, so that a reader that never sees the
// end of file is stopped by its alarm and fails the test instead of hanging it.
TEST_F(OpeningFiles, FifoOpensForReadingOnly) {
    const std::string fifo = path("in.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const pid_t reader = ::fork();
    ASSERT_GE(reader, 0);
    // The child leaves through _exit, so it neither runs gtest's exit handlers nor flushes output
    // buffers copied from the parent. If the alarm goes off, its signal kills the child, which the
    // parent sees as a process that did not exit normally.
    if (reader == 0) {
        ::alarm(10);
        // Exit codes: 0 when the record and then the end of file were read, 1 when a read gave
        // something else, 2 when an exception was thrown.
        int code = 1;
        try {
            // Opening a FIFO for reading waits until some process opens it for writing.
            auto stream = records::open_existing(fifo, 1);
            std::string_view record;
            const bool first = stream->read_record(4, 1, record) && record == "ATOM";
            // The writer has gone: a reader that held the FIFO for writing
            // too would wait here for ever.
            if (first && !stream->read_record(4, 1, record)) code = 0;
        } catch (...) {
            code = 2;
        }
        ::_exit(code);
    }
    // The writer's open waits for the reader; it is retried without waiting,
    // so that a reader that failed before opening does not hang it either.
    int fd = -1;
    // At most 1000 tries of 10 ms each, about the ten seconds that the child's alarm allows.
    for (int tries = 0; fd < 0 && tries < 1000; ++tries) {
        // With O_NONBLOCK, opening a FIFO that has no reader yet fails at once instead of waiting.
        fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd < 0) ::usleep(10'000);
    }
    if (fd >= 0) {
        // Five bytes fit easily in the FIFO's buffer. Closing the only writing end then gives the
        // reader its end of file after the record.
        EXPECT_EQ(::write(fd, "ATOM\n", 5), 5);
        ::close(fd);
    }
    int status = 0;
    // The child is reaped before its result is judged, so a failed check further down leaves no
    // process behind.
    ASSERT_EQ(::waitpid(reader, &status, 0), reader);
    ASSERT_TRUE(WIFEXITED(status)) << "the reader did not see the end of file";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_GE(fd, 0) << "the reader never opened the FIFO";
}

TEST_F(OpeningFiles, CreatingOverDanglingLinkIsFailure10) {
    ASSERT_EQ(::symlink(path("target").c_str(), path("link").c_str()), 0);
    expect_create_failure(path("link"), 10, EEXIST);
    // Creation must not follow the link, or it would make the file that the link points to.
    EXPECT_FALSE(exists(path("target")));
}

TEST_F(OpeningFiles, CreatingInMissingDirectoryIsFailure29) {
    expect_create_failure(path("nowhere/list.txt"), 29, ENOENT);
    EXPECT_FALSE(exists(path("nowhere")));
}

TEST_F(OpeningFiles, CreatingThroughRegularFileIsFailure43) {
    test_support::write_file(path("file"), "same\n");
    expect_create_failure(path("file/x"), 43, ENOTDIR);
    EXPECT_EQ(test_support::read_file(path("file")), "same\n");
}

TEST_F(OpeningFiles, CreatingOverlongNameIsFailure43Unknown) {
    // The slash makes it 1025 characters, one over the limit, so the name is refused without
    // asking the system.
    const std::string name = "/" + std::string(1024, 'c');
    expect_failure(test_support::failure_of([&] { records::create_new(name, 2); }), 43, 2, "\"Unknown\"", 0);
}

TEST_F(OpeningFiles, CreatedFileExistsEmptyAndNamedByFullName) {
    test_support::ScopedCurrentDirectory directory(scratch_.path());
    auto stream = records::create_new(" new.txt ", 2);
    EXPECT_EQ(stream->name(), path("new.txt"));
    // The stream is still open here, so the file must be on disk from the creation itself and not
    // only once the stream is closed.
    EXPECT_EQ(test_support::read_file(path("new.txt")), "");
}

TEST_F(OpeningFiles, CreatedFileIsAnExistingEntryForLaterCreation) {
    // Holding the stream keeps the first file open during the second attempt.
    auto first = records::create_new(path("twice.txt"), 2);
    expect_create_failure(path("twice.txt"), 10, EEXIST);
}

// Permission bits: 0666 less the file-creation mask.
class CreatedFileMode : public testing::TestWithParam<mode_t> {};

TEST_P(CreatedFileMode, Is0666LessUmask) {
    test_support::ScratchDirectory scratch;
    const std::string file = scratch / "made.txt";
    {
        // The mask matters only while the file is made, so it covers just the creation. Examples:
        // 0666 less 022 gives 0644, and less 0222 gives 0444.
        test_support::ScopedUmask mask(GetParam());
        records::create_new(file, 2);
    }
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // 07777 also takes in the set-user-ID, set-group-ID and sticky bits, so none of these may be
    // set either.
    EXPECT_EQ(st.st_mode & 07777, 0666 & ~GetParam()) << std::oct << (st.st_mode & 07777);
    EXPECT_TRUE(S_ISREG(st.st_mode));
}

INSTANTIATE_TEST_SUITE_P(Masks, CreatedFileMode,
                         testing::Values(mode_t{022}, mode_t{077}, mode_t{0}, mode_t{0222}));

// Refusals for want of permission only show without root's rights, so these
// run in a child process as user nobody.
struct ChildOutcome {
    // The struct crosses a pipe as raw bytes, so it may hold only plain data and no std::string.
    // An error of -1 means nothing was recorded and -2 means some other exception was thrown.
    int error = -1;  // 0: no failure
    int system_error = 0;
    char record[16] = {};
};

// Runs `action` in a forked child and returns what it reported: the text it gave, or the numbers
// of the failure it threw. The change of user cannot be undone, so it must not happen in the test
// process itself. When not started as root, the child keeps its user.
template <typename Action>
ChildOutcome as_nobody(Action action) {
    int ends[2];
    if (::pipe(ends) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        ChildOutcome outcome;
        // The group has to change first, because after setuid the process no longer has the right
        // to change it. On failure the child exits without writing, and the parent then reports
        // that nothing came.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        try {
            const std::string record = action();
            outcome.error = 0;
            // At most 15 characters are copied. The last byte stays zero from the initializer, so
            // the text is always terminated.
            std::strncpy(outcome.record, record.c_str(), sizeof outcome.record - 1);
        } catch (const records::Failure& failure) {
            outcome.error = test_support::error_number(failure);
            outcome.system_error = failure.system_error;
        } catch (...) {
            outcome.error = -2;
        }
        const bool sent = ::write(ends[1], &outcome, sizeof outcome) == sizeof outcome;
        ::_exit(sent ? 0 : 3);
    }
    ::close(ends[1]);
    ChildOutcome outcome;
    // The parent has closed its writing end by now; otherwise this read would wait for ever if the
    // child died without reporting. The struct is small enough to be written and read in one
    // piece.
    const ssize_t got = ::read(ends[0], &outcome, sizeof outcome);
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Checked only after waitpid, so the child is reaped even when this throws.
    if (got != sizeof outcome) throw std::runtime_error("child reported nothing");
    return outcome;
}

class OpeningWithoutPrivileges : public testing::Test {
protected:
    // User nobody must be able to pass through the scratch directory. If it could not, every open
    // would give EACCES and the refusal tests would pass for the wrong reason.
    void SetUp() override { ASSERT_EQ(::chmod(scratch_.path().c_str(), 0755), 0); }
    void TearDown() override {
        // Let the scratch directory be removed whatever the test left.
        if (!locked_.empty()) ::chmod(locked_.c_str(), 0755);
    }
    test_support::ScratchDirectory scratch_;
    // The directory whose mode a test has restricted, empty if there is none. TearDown runs before
    // scratch_ is destroyed, so the mode is restored in time.
    std::string locked_;
};

// Returns a copy because a string_view owns nothing, and the callers' stream is a temporary. The
// width of 15 matches what ChildOutcome can carry.
std::string first_record(records::InputStream& stream) {
    std::string_view record;
    return stream.read_record(15, 1, record) ? std::string(record) : std::string("<end>");
}

TEST_F(OpeningWithoutPrivileges, UnreadableFileIsFailure9) {
    const std::string file = scratch_ / "secret.pdb";
    test_support::write_file(file, "x\n");
    // Mode 0000 would not stop root, hence the child running as nobody.
    ASSERT_EQ(::chmod(file.c_str(), 0000), 0);
    const ChildOutcome outcome = as_nobody([&] { return first_record(*records::open_existing(file, 1)); });
    EXPECT_EQ(outcome.error, 9);
    EXPECT_EQ(outcome.system_error, EACCES);
}

TEST_F(OpeningWithoutPrivileges, ReadableButNotWritableFileOpensForReading) {
    const std::string file = scratch_ / "shared.pdb";
    test_support::write_file(file, "readable\n");
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    // Nobody has no write permission here, so success shows that the open was tried again for
    // reading only.
    const ChildOutcome outcome = as_nobody([&] { return first_record(*records::open_existing(file, 1)); });
    EXPECT_EQ(outcome.error, 0);
    EXPECT_STREQ(outcome.record, "readable");
}

TEST_F(OpeningWithoutPrivileges, CreatingInReadOnlyDirectoryIsFailure9) {
    locked_ = scratch_ / "ro";
    // Making a file needs write permission on its directory, which 0555 denies.
    ASSERT_EQ(::mkdir(locked_.c_str(), 0555), 0);
    const std::string file = locked_ + "/new.txt";
    const ChildOutcome outcome = as_nobody([&] {
        records::create_new(file, 2);
        return std::string("created");
    });
    EXPECT_EQ(outcome.error, 9);
    EXPECT_EQ(outcome.system_error, EACCES);
    EXPECT_FALSE(exists(file));
}

TEST_F(OpeningWithoutPrivileges, UnsearchableDirectoryIsFailure9) {
    locked_ = scratch_ / "closed";
    // 0700 shuts everyone but the owner out of the directory. The refusal thus comes from a
    // directory on the way to the file and not from the file's own mode.
    ASSERT_EQ(::mkdir(locked_.c_str(), 0700), 0);
    test_support::write_file(locked_ + "/in.pdb", "x\n");
    const std::string file = locked_ + "/in.pdb";
    const ChildOutcome outcome = as_nobody([&] { return first_record(*records::open_existing(file, 1)); });
    EXPECT_EQ(outcome.error, 9);
    EXPECT_EQ(outcome.system_error, EACCES);
}

}  // namespace
