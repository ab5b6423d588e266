// Failure reports of refused opens and creations, for both programs: the
// system's reason, the report line with unit and full name, the exit
// status, and what is left on disk.
#include "cases.hpp"
#include "failure_tables.hpp"
#include "merisk_expected.hpp"
#include "talvex_expected.hpp"

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace e2e {
namespace {

using namespace talvex_expected;

using namespace failure_tables;

// What a report shows in place of a path when the name is blank or the full name passes 1024
// characters. The quotation marks are part of the expected text.
const std::string unknown = "\"Unknown\"";
// These prefixes stop just before the unit number, and each case adds the rest, such as "1, file
// {DIR}/missing.pdb" and a line feed. The first line is the system's reason; the number in
// parentheses is also the exit status the case expects, here 29.
const std::string not_found = "No such file or directory\nsevere (29): file not found, unit ";
// Expected whenever a file to be created meets an entry of that name, be it a plain file, a
// directory or a socket. The old entry must survive the refusal, which the comparison of the
// directory's contents checks.
const std::string exists = "File exists\nsevere (10): cannot overwrite existing file, unit ";
// This one carries no reason line, because a blank or overlong full name is refused without a
// reason from the system. Where the system itself rejects the path, the case puts the reason in
// front, as with "Not a directory" or "File name too long".
const std::string name_error = "severe (43): file name specification error, unit ";
// Root passes ordinary permission checks, so the cases that expect this text set `unprivileged`.
const std::string denied = "Permission denied\nsevere (9): permission to access file denied, unit ";

// A home directory of 1005 characters, in five parts that each fit a file name.
const std::string long_home = [] {
    std::string home;
    // Five times a slash and 200 letters gives 5 * 201 = 1005 characters. Each part stays below
    // the usual limit of 255 for one file name; a single part of 1004 letters would bring "File
    // name too long" instead of the missing file the 1024-character case expects.
    for (int i = 0; i < 5; ++i) home += "/" + std::string(200, 'h');
    return home;
}();
// The length matters: "~/" and this name expand to 1005 + 1 + 18 = 1024 characters, the longest
// full name allowed. Cases append one "x" to reach 1025, the first length refused. A change to
// this name or to the home directory above must keep that sum.
const std::string name_of_18 = "eighteen_chars.pdb";

// Leaves a socket entry in the working directory for a program to trip over. Opening such an entry
// as a file fails with "No such device or address", while creating a file over it fails because
// the name exists. It returns nothing because the ASSERT macros need a void function.
void make_socket(const Workdir& dir, const std::string& name) {
    const std::string path = dir.file(name);
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // The braces zero the whole structure, so the bytes of sun_path after the copied name are
    // NULs.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a small fixed array, so a working directory with a long path has to stop here,
    // before the copy. The comparison is strict because strcpy also writes the closing NUL.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    // It is bind that makes the entry on disk. Closing the descriptor does not remove it, so the
    // entry is still there when the program starts, and the cases list it under `made` as
    // "<other>".
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
    ::close(fd);
}

// Talvex opens a file after each answer: the input as unit 1, the coordinate list as unit 2, the
// sequence list as unit 4. The questions in `out` therefore show how far a run came, and a refusal
// at the third leaves an empty "coords" behind, listed under `made`. In
// sequence_list_is_the_coordinate_list, the second answer creates "coords", so the same name as
// third answer meets an existing file. The strings used here must be defined above the table,
// since objects in one source file are initialised in order.
const std::vector<Case> talvex_open_cases = {
    {
        .name = "missing_input",
        .program = "talvex",
        .input = "missing.pdb\ncoords\nseq\n",
        .out = q1,
        .err = not_found + "1, file {DIR}/missing.pdb\n",
        .status = 29,
    },
    {
        .name = "coordinate_list_in_missing_directory",
        .program = "talvex",
        .before = {{"in.pdb", pdb}},
        .input = "in.pdb\nnodir/coords\nseq\n",
        .out = q1 + q2,
        .err = not_found + "2, file {DIR}/nodir/coords\n",
        .status = 29,
    },
    {
        // The coordinate list was created but gets its title only after the
        // third opening.
        .name = "sequence_list_in_missing_directory",
        .program = "talvex",
        .before = {{"in.pdb", pdb}},
        .input = "in.pdb\ncoords\nnodir/seq\n",
        .out = q1 + q2 + q3,
        .err = not_found + "4, file {DIR}/nodir/seq\n",
        .status = 29,
        .made = {{"coords", ""}},
    },
    {
        .name = "coordinate_list_exists",
        .program = "talvex",
        .before = {{"in.pdb", pdb}, {"coords", "old contents\n"}},
        .input = "in.pdb\ncoords\nseq\n",
        .out = q1 + q2,
        .err = exists + "2, file {DIR}/coords\n",
        .status = 10,
    },
    {
        .name = "coordinate_list_is_a_directory",
        .program = "talvex",
        .before = {{"in.pdb", pdb}, {"coords", directory_entry}},
        .input = "in.pdb\ncoords\nseq\n",
        .out = q1 + q2,
        .err = exists + "2, file {DIR}/coords\n",
        .status = 10,
    },
    // A directory named with a slash is an existing entry like any other;
    // the report shows the full name as given, slash included.
    {
        .name = "coordinate_list_is_a_directory_with_a_slash",
        .program = "talvex",
        .before = {{"in.pdb", pdb}, {"sub", directory_entry}},
        .input = "in.pdb\nsub/\nseq\n",
        .out = q1 + q2,
        .err = exists + "2, file {DIR}/sub/\n",
        .status = 10,
    },
    {
        .name = "sequence_list_is_a_full_directory_name_with_a_slash",
        .program = "talvex",
        .before = {{"in.pdb", pdb}, {"sub", directory_entry}},
        .input = "in.pdb\ncoords\n{DIR}/sub/\n",
        .out = q1 + q2 + q3,
        .err = exists + "4, file {DIR}/sub/\n",
        .status = 10,
        .made = {{"coords", ""}},
    },
    {
        .name = "sequence_list_is_the_home_directory",
        .program = "talvex",
        .before = {{"in.pdb", pdb}},
        .input = "in.pdb\ncoords\n  ~/  \n",
        .out = q1 + q2 + q3,
        .err = exists + "4, file {DIR}/\n",
        .status = 10,
        .made = {{"coords", ""}},
        .environment = {{"HOME", "{DIR}"}},
    },
    // A slash after a name that names nothing: no file can be made there.
    {
        .name = "coordinate_list_missing_name_with_a_slash",
        .program = "talvex",
        .before = {{"in.pdb", pdb}},
        .input = "in.pdb\nnew/\nseq\n",
        .out = q1 + q2,
        .err = "Is a directory\nsevere (30): open failure, unit 2, file {DIR}/new/\n",
        .status = 30,
    },
    {
        .name = "coordinate_list_is_the_input",
        .program = "talvex",
        .before = {{"in.pdb", pdb}},
        .input = "in.pdb\n  in.pdb\nseq\n",
        .out = q1 + q2,
        .err = exists + "2, file {DIR}/in.pdb\n",
        .status = 10,
    },
    {
        .name = "sequence_list_is_the_coordinate_list",
        .program = "talvex",
        .before = {{"in.pdb", pdb}},
        .input = "in.pdb\ncoords\ncoords\n",
        .out = q1 + q2 + q3,
        .err = exists + "4, file {DIR}/coords\n",
        .status = 10,
        .made = {{"coords", ""}},
    },
    {
        // The full name is the current directory and the name as given.
        .name = "sequence_list_is_the_input",
        .program = "talvex",
        .before = {{"in.pdb", pdb}},
        .input = "in.pdb\ncoords\n./in.pdb\n",
        .out = q1 + q2 + q3,
        .err = exists + "4, file {DIR}/./in.pdb\n",
        .status = 10,
        .made = {{"coords", ""}},
    },
    {
        .name = "sequence_list_exists",
        .program = "talvex",
        .before = {{"in.pdb", pdb}, {"seq", "keep"}},
        .input = "in.pdb\ncoords\nseq\n",
        .out = q1 + q2 + q3,
        .err = exists + "4, file {DIR}/seq\n",
        .status = 10,
        .made = {{"coords", ""}},
    },
    {
        .name = "empty_first_answer",
        .program = "talvex",
        .input = "\ncoords\nseq\n",
        .out = q1,
        .err = name_error + "1, file " + unknown + "\n",
        .status = 43,
    },
    {
        .name = "blank_first_answer",
        .program = "talvex",
        .input = std::string("   \0 \n", 6),
        .out = q1,
        .err = name_error + "1, file " + unknown + "\n",
        .status = 43,
    },
    {
        .name = "blank_second_answer",
        .program = "talvex",
        .before = {{"in.pdb", pdb}},
        .input = "in.pdb\n    \nseq\n",
        .out = q1 + q2,
        .err = name_error + "2, file " + unknown + "\n",
        .status = 43,
    },
    {
        .name = "blank_third_answer",
        .program = "talvex",
        .before = {{"in.pdb", pdb}},
        .input = "in.pdb\ncoords\n\n",
        .out = q1 + q2 + q3,
        .err = name_error + "4, file " + unknown + "\n",
        .status = 43,
        .made = {{"coords", ""}},
    },
    {
        .name = "input_path_through_a_file",
        .program = "talvex",
        .before = {{"plain", "x"}},
        .input = "plain/in.pdb\n",
        .out = q1,
        .err = "Not a directory\n" + name_error + "1, file {DIR}/plain/in.pdb\n",
        .status = 43,
    },
    {
        .name = "new_file_path_through_a_file",
        .program = "talvex",
        .before = {{"in.pdb", pdb}, {"plain", "x"}},
        .input = "in.pdb\nplain/coords\n",
        .out = q1 + q2,
        .err = "Not a directory\n" + name_error + "2, file {DIR}/plain/coords\n",
        .status = 43,
    },
    {
        .name = "name_too_long_for_the_system",
        .program = "talvex",
        .input = std::string(256, 'n') + "\n",
        .out = q1,
        .err = "File name too long\n" + name_error + "1, file {DIR}/" + std::string(256, 'n') + "\n",
        .status = 43,
    },
    {
        // 1024 characters are allowed: the system is asked and finds nothing.
        .name = "full_name_of_1024_characters",
        .program = "talvex",
        .input = "~/" + name_of_18 + "\n",
        .out = q1,
        .err = not_found + "1, file " + long_home + "/" + name_of_18 + "\n",
        .status = 29,
        .environment = {{"HOME", long_home}},
    },
    {
        .name = "full_name_of_1025_characters",
        .program = "talvex",
        .input = "~/" + name_of_18 + "x\n",
        .out = q1,
        .err = name_error + "1, file " + unknown + "\n",
        .status = 43,
        .environment = {{"HOME", long_home}},
    },
    {
        .name = "long_full_name_of_coordinate_list",
        .program = "talvex",
        .before = {{"in.pdb", pdb}},
        .input = "in.pdb\n~/" + name_of_18 + "x\n",
        .out = q1 + q2,
        .err = name_error + "2, file " + unknown + "\n",
        .status = 43,
        .environment = {{"HOME", long_home}},
    },
    {
        .name = "input_is_a_directory",
        .program = "talvex",
        .before = {{"sub", directory_entry}},
        .input = "sub\ncoords\nseq\n",
        .out = q1,
        .err = "Is a directory\nsevere (30): open failure, unit 1, file {DIR}/sub\n",
        .status = 30,
    },
    {
        .name = "input_is_a_socket",
        .program = "talvex",
        .input = "sock\ncoords\nseq\n",
        .out = q1,
        .err = "No such device or address\nsevere (42): no such device, unit 1, file {DIR}/sock\n",
        .status = 42,
        .made = {{"sock", "<other>"}},
        .prepare = [](const Workdir& dir) { make_socket(dir, "sock"); },
    },
    {
        .name = "coordinate_list_is_a_socket",
        .program = "talvex",
        .before = {{"in.pdb", pdb}},
        .input = "in.pdb\nsock\nseq\n",
        .out = q1 + q2,
        .err = exists + "2, file {DIR}/sock\n",
        .status = 10,
        .made = {{"sock", "<other>"}},
        .prepare = [](const Workdir& dir) { make_socket(dir, "sock"); },
    },
};

// Every case runs three times, with its answers coming from a file, a pipe and a terminal, and the
// report must be the same each time. A test's name is the case's name, an underscore and the kind
// of input, so names must be unique within a table; another table may use them again.
E2E_CASE_SUITE(TalvexOpenFailure, talvex_open_cases);

// Refusals for want of permission, run as user nobody: the files the test
// made stay root's.
const std::vector<Case> talvex_permission_cases = {
    {
        // An input that may be read but not written is opened for reading.
        .name = "read_only_input_is_read",
        .program = "talvex",
        .before = {{"in.pdb", pdb}},
        .input = "in.pdb\ncoords\nseq\n",
        .out = q1 + q2 + q3,
        .made = {{"coords", coordinate_list}, {"seq", one_atom_sequence_list}},
        .prepare = [](const Workdir& dir) { ASSERT_EQ(::chmod(dir.file("in.pdb").c_str(), 0444), 0); },
        .unprivileged = true,
    },
    {
        .name = "unreadable_input",
        .program = "talvex",
        .before = {{"in.pdb", pdb}},
        .input = "in.pdb\ncoords\nseq\n",
        .out = q1,
        .err = denied + "1, file {DIR}/in.pdb\n",
        .status = 9,
        .prepare = [](const Workdir& dir) { ASSERT_EQ(::chmod(dir.file("in.pdb").c_str(), 0), 0); },
        .unprivileged = true,
    },
    {
        .name = "coordinate_list_in_locked_directory",
        .program = "talvex",
        .before = {{"in.pdb", pdb}, {"locked", directory_entry}},
        .input = "in.pdb\nlocked/coords\nseq\n",
        .out = q1 + q2,
        .err = denied + "2, file {DIR}/locked/coords\n",
        .status = 9,
        .unprivileged = true,
    },
    {
        .name = "sequence_list_in_locked_directory",
        .program = "talvex",
        .before = {{"in.pdb", pdb}, {"locked", directory_entry}},
        .input = "in.pdb\ncoords\nlocked/seq\n",
        .out = q1 + q2 + q3,
        .err = denied + "4, file {DIR}/locked/seq\n",
        .status = 9,
        .made = {{"coords", ""}},
        .unprivileged = true,
    },
};

// Without root these runs are skipped, not failed. The directory "locked" needs no chmod: the
// tests make it as root, and under a usual umask user nobody may look into it but not create files
// there. The read-only case is the one here that succeeds, so it expects both lists and keeps the
// default status of 0.
E2E_CASE_SUITE(TalvexPermissionFailure, talvex_permission_cases);

// Merisk asks two questions and opens two files: the coordinate list as unit 1, then the radius
// list as unit 2. A failure on unit 1 thus shows one question and a failure on unit 2 both. The
// radius list is its last opening, so no refusal here leaves a new file; the only `made` entry is
// the socket that the test itself puts there. The last two cases need root and are skipped without
// it, while the others still run.
const std::vector<Case> merisk_open_cases = {
    {
        .name = "missing_coordinate_list",
        .program = "merisk",
        .input = "missing.crd\nradii\n",
        .out = mq1,
        .err = not_found + "1, file {DIR}/missing.crd\n",
        .status = 29,
    },
    {
        .name = "radius_list_in_missing_directory",
        .program = "merisk",
        .before = {{"in.crd", coordinate_list}},
        .input = "in.crd\nnodir/radii\n",
        .out = mq1 + mq2,
        .err = not_found + "2, file {DIR}/nodir/radii\n",
        .status = 29,
    },
    {
        .name = "radius_list_exists",
        .program = "merisk",
        .before = {{"in.crd", coordinate_list}, {"radii", "old\n"}},
        .input = "in.crd\nradii\n",
        .out = mq1 + mq2,
        .err = exists + "2, file {DIR}/radii\n",
        .status = 10,
    },
    {
        .name = "radius_list_is_the_coordinate_list",
        .program = "merisk",
        .before = {{"in.crd", coordinate_list}},
        .input = "in.crd\nin.crd\n",
        .out = mq1 + mq2,
        .err = exists + "2, file {DIR}/in.crd\n",
        .status = 10,
    },
    {
        .name = "radius_list_is_a_directory_with_a_slash",
        .program = "merisk",
        .before = {{"in.crd", coordinate_list}, {"sub", directory_entry}},
        .input = "in.crd\nsub/\n",
        .out = mq1 + mq2,
        .err = exists + "2, file {DIR}/sub/\n",
        .status = 10,
    },
    {
        .name = "radius_list_is_a_directory",
        .program = "merisk",
        .before = {{"in.crd", coordinate_list}, {"sub", directory_entry}},
        .input = "in.crd\nsub\n",
        .out = mq1 + mq2,
        .err = exists + "2, file {DIR}/sub\n",
        .status = 10,
    },
    {
        .name = "blank_first_answer",
        .program = "merisk",
        .input = "  \n",
        .out = mq1,
        .err = name_error + "1, file " + unknown + "\n",
        .status = 43,
    },
    {
        .name = "blank_second_answer",
        .program = "merisk",
        .before = {{"in.crd", coordinate_list}},
        .input = "in.crd\n\n",
        .out = mq1 + mq2,
        .err = name_error + "2, file " + unknown + "\n",
        .status = 43,
    },
    {
        .name = "path_through_a_file",
        .program = "merisk",
        .before = {{"plain", "x"}},
        .input = "plain/in.crd\n",
        .out = mq1,
        .err = "Not a directory\n" + name_error + "1, file {DIR}/plain/in.crd\n",
        .status = 43,
    },
    {
        .name = "full_name_of_1025_characters",
        .program = "merisk",
        .before = {{"in.crd", coordinate_list}},
        .input = "in.crd\n~/" + name_of_18 + "x\n",
        .out = mq1 + mq2,
        .err = name_error + "2, file " + unknown + "\n",
        .status = 43,
        .environment = {{"HOME", long_home}},
    },
    {
        .name = "coordinate_list_is_a_directory",
        .program = "merisk",
        .before = {{"sub", directory_entry}},
        .input = "sub\nradii\n",
        .out = mq1,
        .err = "Is a directory\nsevere (30): open failure, unit 1, file {DIR}/sub\n",
        .status = 30,
    },
    {
        .name = "coordinate_list_is_a_socket",
        .program = "merisk",
        .input = "sock\nradii\n",
        .out = mq1,
        .err = "No such device or address\nsevere (42): no such device, unit 1, file {DIR}/sock\n",
        .status = 42,
        .made = {{"sock", "<other>"}},
        .prepare = [](const Workdir& dir) { make_socket(dir, "sock"); },
    },
    {
        .name = "unreadable_coordinate_list",
        .program = "merisk",
        .before = {{"in.crd", coordinate_list}},
        .input = "in.crd\nradii\n",
        .out = mq1,
        .err = denied + "1, file {DIR}/in.crd\n",
        .status = 9,
        .prepare = [](const Workdir& dir) { ASSERT_EQ(::chmod(dir.file("in.crd").c_str(), 0), 0); },
        .unprivileged = true,
    },
    {
        .name = "radius_list_in_locked_directory",
        .program = "merisk",
        .before = {{"in.crd", coordinate_list}, {"locked", directory_entry}},
        .input = "in.crd\nlocked/radii\n",
        .out = mq1 + mq2,
        .err = denied + "2, file {DIR}/locked/radii\n",
        .status = 9,
        .unprivileged = true,
    },
};

// A suite of its own lets this table reuse case names from talvex's, such as "blank_first_answer"
// and "coordinate_list_is_a_directory".
E2E_CASE_SUITE(MeriskOpenFailure, merisk_open_cases);

// A relative name from a current directory so deep that the full name
// passes 1024 characters: no file is looked for.
TEST(TalvexOpenFailure, FullNameFromDeepCurrentDirectory) {
    // This test is written out by hand because a table entry cannot name a current directory for
    // the run, and the depth needed depends on the length of the working directory's path, known
    // only at run time.
    Workdir dir;
    std::string deep = dir.path();
    // Stopping at 1020 or more is enough, since "/in.pdb" adds 7 and makes at least 1027. From a
    // path of 20 characters, four passes give 824 and a fifth 1025, so the full name has 1032.
    while (deep.size() < 1020) {
        deep += "/" + std::string(200, 'd');
        // One mkdir for each pass, as it makes a single level and needs the parent from the pass
        // before. A failure ends the test here, because a shallower directory would not reach the
        // limit.
        ASSERT_EQ(::mkdir(deep.c_str(), 0755), 0) << std::strerror(errno);
    }
    ::symlink("/nonexistent", (deep + "/in.pdb").c_str());  // would be found if the name were tried
    // The answer itself is only six characters long; it is the current directory put in front that
    // takes the full name past the limit. The cases with a long HOME reach the same limit by way
    // of "~/".
    const RunResult result = run("talvex", dir, {.input = "in.pdb\n", .working_directory = deep});
    // The run ends at the first opening, so the second question is never asked.
    EXPECT_EQ(result.out, q1);
    // No reason line comes first, which shows that the refusal was made on the length alone. An
    // open that the system had been asked for and refused would put its reason above the report,
    // as in the 1024-character case.
    EXPECT_EQ(result.err, name_error + "1, file " + unknown + "\n");
    // The same number as in the report's parentheses; a file looked for and not found would give
    // 29.
    EXPECT_EQ(result.status, 43);
}

}  // namespace
}  // namespace e2e
