// How an input layout cuts a record into field extents: a comma ends an
// integer or decimal field early and the next field begins after it, and
// columns beyond the record's end read as blanks.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "records/layout.hpp"
#include "records/record_io.hpp"

namespace {

using records::apply_input_layout;
using records::Field;

// The array has no terminating NUL, so the length is passed along; trailing blanks therefore take
// part in the comparison.
std::string as_string(const std::array<char, 4>& text) { return {text.data(), text.size()}; }

// A layout is passed as a template argument and so needs static storage, which is why the layouts
// inside the tests are declared static constexpr.
constexpr Field number_then_text[] = {records::integer(5), records::text(4)};

TEST(FieldExtent, CommaEndsIntegerFieldAndNextFieldStartsAfterIt) {
    std::int32_t number = -1;
    std::array<char, 4> rest{};
    // The integer field stops after "12" although it is five wide. The text field then starts at
    // "3" and takes its full four columns, leaving "Z" unread.
    ASSERT_TRUE(apply_input_layout<number_then_text>("12,34XYZ", number, rest));
    EXPECT_EQ(number, 12);
    EXPECT_EQ(as_string(rest), "34XY");
}

TEST(FieldExtent, CommaInFirstColumnReadsZero) {
    std::int32_t number = -1;
    std::array<char, 4> rest{};
    // The integer extent is empty and an empty number reads as 0. The text field gets the "5" and
    // is filled up with blanks.
    ASSERT_TRUE(apply_input_layout<number_then_text>(",5", number, rest));
    EXPECT_EQ(number, 0);
    EXPECT_EQ(as_string(rest), "5   ");
}

TEST(FieldExtent, CommaBeyondFieldWidthBelongsToNextField) {
    static constexpr Field layout[] = {records::integer(5), records::integer(5), records::text(1)};
    std::int32_t first = -1, second = -1;
    char rest = '?';
    // The five digits use up the first field, so the comma in column 6 is the first column of the
    // second field. That field is empty and gives 0, and the text field begins at "6".
    ASSERT_TRUE(apply_input_layout<layout>("12345,6", first, second, rest));
    EXPECT_EQ(first, 12345);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(rest, '6');
}

TEST(FieldExtent, CommaEndsDecimalField) {
    static constexpr Field layout[] = {records::decimal(8, 3), records::decimal(8, 3), records::integer(2)};
    float x = -1, y = -1;
    std::int32_t tail = -1;
    ASSERT_TRUE(apply_input_layout<layout>("1.5,2.25,7", x, y, tail));
    // Both values have an exact binary form, so comparing with == is sound. Their written decimal
    // points override the three implied decimals.
    EXPECT_EQ(x, 1.5f);
    EXPECT_EQ(y, 2.25f);
    EXPECT_EQ(tail, 7);
}

TEST(FieldExtent, ShortRecordReadsAsBlanks) {
    static constexpr Field layout[] = {records::integer(5), records::skip(1), records::decimal(8, 3),
                                       records::text(4), records::text(1)};
    std::int32_t number = -1;
    float x = -1;
    std::array<char, 4> name{'?', '?', '?', '?'};
    char letter = '?';
    // The record ends inside the first field, so each later field lies wholly beyond it: the
    // number reads as 0 and the texts as blanks, replacing the starting values.
    ASSERT_TRUE(apply_input_layout<layout>("   7", number, x, name, letter));
    EXPECT_EQ(number, 7);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(as_string(name), "    ");
    EXPECT_EQ(letter, ' ');
}

TEST(FieldExtent, TextFieldCutByRecordEnd) {
    static constexpr Field layout[] = {records::skip(2), records::text(4)};
    std::array<char, 4> name{'?', '?', '?', '?'};
    ASSERT_TRUE(apply_input_layout<layout>("  AB", name));
    EXPECT_EQ(as_string(name), "AB  ");
}

TEST(FieldExtent, SkippedColumnsAreNotConverted) {
    static constexpr Field layout[] = {records::integer(2), records::skip(3), records::integer(2)};
    std::int32_t a = -1, b = -1;
    // "xyz" would fail as a number. A skip also takes no destination, so three fields go with two
    // variables.
    ASSERT_TRUE(apply_input_layout<layout>(" 1xyz 2", a, b));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

TEST(FieldExtent, FieldWithoutNumberFailsTheLayout) {
    static constexpr Field layout[] = {records::integer(5), records::decimal(8, 3)};
    std::int32_t number = -1;
    float x = -1;
    // The decimal field covers "  1.2.3 ", whose second point makes it no number. Only the result
    // is checked, not what `number` holds after the failure.
    EXPECT_FALSE(apply_input_layout<layout>("   12  1.2.3 ", number, x));
}

TEST(FieldExtent, TextInMemoryReadsAsOneRecord) {
    static constexpr Field layout[] = {records::skip(6), records::integer(5)};
    std::int32_t serial = -1;
    // Six columns are skipped, which leaves "   17" for the five-wide integer. The unit and name
    // are the ones a failure report for such a read would show.
    records::read_internal<layout>("ATOM     17", -5, "Internal Formatted Read", serial);
    EXPECT_EQ(serial, 17);
}

}  // namespace
