// The full name an answer gives: blanks and NULs trimmed, "~/" taken from
// HOME, a relative name from the current directory, at most 1024 characters.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <sys/stat.h>

#include "records/file_names.hpp"
#include "scratch.hpp"

namespace {

using namespace std::string_literals;

// One answer with the surroundings it is resolved in. The last two members have defaults, so a row
// names them only when they matter.
struct NameCase {
    const char* name;
    // A std::string and not a char pointer, because some answers hold NULs that would end a C
    // string early.
    std::string answer;
    std::string expected;
    const char* directory = "/tmp";
    // Unset and set-but-empty are separate cases, and the table has a row for each.
    std::optional<std::string> home = "/home/u";  // empty: HOME unset
};

std::ostream& operator<<(std::ostream& out, const NameCase& c) { return out << c.name; }

class FullName : public testing::TestWithParam<NameCase> {};

TEST_P(FullName, FromAnswer) {
    const NameCase& c = GetParam();
    // The current directory and HOME belong to the whole process, so both must be in place before
    // full_name is called.
    test_support::ScopedCurrentDirectory directory(c.directory);
    test_support::ScopedHome home(c.home);
    EXPECT_EQ(records::full_name(c.answer, 1), c.expected);
}

// The s suffix keeps the NULs inside a literal; without it the text would stop at the first one.
// The padded answer is 6 + 250 = 256 characters long.
const NameCase name_cases[] = {
    {"BlanksAroundTrimmed", "  data.pdb  ", "/tmp/data.pdb"},
    {"UntrimmedSameFile", "data.pdb", "/tmp/data.pdb"},
    {"TrailingNulsTrimmed", "/data/x.pdb\0\0"s, "/data/x.pdb"},
    {"TrailingNulsAndBlanksMixed", "  /data/x.pdb \0 \0  "s, "/data/x.pdb"},
    {"BlanksInsideKept", " /a b/c d ", "/a b/c d"},
    {"AnswerPaddedTo256", "/tmp/x" + std::string(250, ' '), "/tmp/x"},
    {"HomeReplacesTilde", "~/x.pdb", "/home/u/x.pdb"},
    {"HomeAfterLeadingBlanks", "   ~/x.pdb  ", "/home/u/x.pdb"},
    {"HomeUnsetTakesRoot", "~/x.pdb", "/x.pdb", "/tmp", std::nullopt},
    {"TildeWithoutSlashIsRelative", "~x.pdb", "/tmp/~x.pdb"},
    {"TildeLaterIsRelative", "a/~/b", "/tmp/a/~/b"},
    {"RelativeInTmp", "x.pdb", "/tmp/x.pdb"},
    {"RelativeInRoot", "x.pdb", "/x.pdb", "/"},
    {"RelativeWithDirectoryInRoot", "sub/x.pdb", "/sub/x.pdb", "/"},
    {"RelativeNameTakenAsGiven", "./x", "/tmp/./x"},
    {"AbsoluteIgnoresDirectoryAndHome", "/abs/x", "/abs/x", "/"},
    {"EmptyHomeTakesRoot", "~/x.pdb", "/x.pdb", "/tmp", ""},
};

// gtest allows only letters, digits and underscores in these names, and each must be unique within
// the table.
INSTANTIATE_TEST_SUITE_P(Table, FullName, testing::ValuesIn(name_cases),
                         [](const testing::TestParamInfo<NameCase>& info) { return info.param.name; });

// A HOME that is itself relative leaves a name that does not begin with "/",
// which is then taken from the current directory like any relative name.
TEST(FullNameHome, RelativeHomeTakenFromCurrentDirectory) {
    test_support::ScopedCurrentDirectory directory("/tmp");
    test_support::ScopedHome home("home/u");
    EXPECT_EQ(records::full_name("~/x.pdb", 1), "/tmp/home/u/x.pdb");
}

// Expects the failure for an answer that yields no usable name. The quoted placeholder stands
// where the name would be, and the system error is 0 because the answer is refused before any file
// is opened. ASSERT_TRUE keeps an empty result from being dereferenced.
void expect_unknown_name_failure(const std::string& answer, int unit) {
    const auto failure = test_support::failure_of([&] { records::full_name(answer, unit); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(test_support::error_number(*failure), 43);
    EXPECT_EQ(failure->unit, unit);
    EXPECT_EQ(failure->name, "\"Unknown\"");
    EXPECT_EQ(failure->system_error, 0);
}

TEST(FullNameFailure, BlankAnswersAreFailure43) {
    for (const std::string& answer : {""s, "   "s, std::string(256, ' '), "\0\0\0"s, " \0 \0"s}) {
        // Blanks and NULs would not show in a message, so the length identifies the answer.
        SCOPED_TRACE("answer of " + std::to_string(answer.size()) + " characters");
        expect_unknown_name_failure(answer, 4);
    }
}

TEST(FullNameLimit, AbsoluteNameOf1024Accepted) {
    // The slash and 1023 letters make exactly 1024 characters; one more letter is refused.
    const std::string name = "/" + std::string(1023, 'a');
    EXPECT_EQ(records::full_name(name, 1), name);
    expect_unknown_name_failure(name + "a", 2);
}

TEST(FullNameLimit, HomeNameCountsWholeFullName) {
    const std::string home = "/" + std::string(1000, 'h');
    test_support::ScopedHome scoped(home);
    // HOME has 1001 characters, which leaves 1024 - 1001 - 1 = 22 for the name after the slash.
    // The answer itself is only 24 characters long, so the limit must apply to the expanded name.
    const std::string fits(1024 - home.size() - 1, 'f');
    EXPECT_EQ(records::full_name("~/" + fits, 1), home + "/" + fits);
    expect_unknown_name_failure("~/" + fits + "x", 1);
}

TEST(FullNameLimit, RelativeNameCountsCurrentDirectory) {
    test_support::ScratchDirectory scratch;
    std::string deep = scratch.path();
    // The path is made long in steps because a file system commonly limits one component to 255
    // bytes. Four levels add 4 * 201 = 804 characters.
    for (int level = 0; level < 4; ++level) {
        deep += "/" + std::string(200, static_cast<char>('p' + level));
        ASSERT_EQ(::mkdir(deep.c_str(), 0755), 0);
    }
    test_support::ScopedCurrentDirectory directory(deep);
    // The 1 is the slash that joins directory and name. With a scratch path of 20 characters,
    // `deep` has 824 and `fits` gets 199.
    const std::string fits(1024 - deep.size() - 1, 'r');
    // Keeps the answer itself short, so that the refusal below comes from the joined length.
    ASSERT_LE(fits.size(), 256u);
    EXPECT_EQ(records::full_name(fits, 2), deep + "/" + fits);
    expect_unknown_name_failure(fits + "r", 2);
}

}  // namespace
