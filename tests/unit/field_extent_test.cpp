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

using records::Target;

TEST(FieldExtent, CommaEndsIntegerFieldAndNextFieldStartsAfterIt) {
    constexpr records::Field layout[] = {records::integer(5), records::text(4)};
    std::int32_t number = -1;
    std::array<char, 4> rest{};
    const Target targets[] = {&number, std::span<char>(rest)};
    ASSERT_TRUE(records::apply_input_layout("12,34XYZ", layout, targets));
    EXPECT_EQ(number, 12);
    EXPECT_EQ(std::string(rest.data(), rest.size()), "34XY");
}

TEST(FieldExtent, CommaInFirstColumnReadsZero) {
    constexpr records::Field layout[] = {records::integer(5), records::text(4)};
    std::int32_t number = -1;
    std::array<char, 4> rest{};
    const Target targets[] = {&number, std::span<char>(rest)};
    ASSERT_TRUE(records::apply_input_layout(",5", layout, targets));
    EXPECT_EQ(number, 0);
    EXPECT_EQ(std::string(rest.data(), rest.size()), "5   ");
}

TEST(FieldExtent, CommaBeyondFieldWidthBelongsToNextField) {
    constexpr records::Field layout[] = {records::integer(5), records::integer(5), records::text(1)};
    std::int32_t first = -1, second = -1;
    std::array<char, 1> rest{};
    const Target targets[] = {&first, &second, std::span<char>(rest)};
    ASSERT_TRUE(records::apply_input_layout("12345,6", layout, targets));
    EXPECT_EQ(first, 12345);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(rest[0], '6');
}

TEST(FieldExtent, CommaEndsDecimalField) {
    constexpr records::Field layout[] = {records::decimal(8, 3), records::decimal(8, 3), records::integer(2)};
    float x = -1, y = -1;
    std::int32_t tail = -1;
    const Target targets[] = {&x, &y, &tail};
    ASSERT_TRUE(records::apply_input_layout("1.5,2.25,7", layout, targets));
    EXPECT_EQ(x, 1.5f);
    EXPECT_EQ(y, 2.25f);
    EXPECT_EQ(tail, 7);
}

TEST(FieldExtent, ShortRecordReadsAsBlanks) {
    constexpr records::Field layout[] = {records::integer(5), records::skip(1), records::decimal(8, 3),
                                         records::text(4)};
    std::int32_t number = -1;
    float x = -1;
    std::array<char, 4> name{'?', '?', '?', '?'};
    const Target targets[] = {&number, &x, std::span<char>(name)};
    ASSERT_TRUE(records::apply_input_layout("   7", layout, targets));
    EXPECT_EQ(number, 7);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(std::string(name.data(), name.size()), "    ");
}

TEST(FieldExtent, SkippedColumnsAreNotConverted) {
    constexpr records::Field layout[] = {records::integer(2), records::skip(3), records::integer(2)};
    std::int32_t a = -1, b = -1;
    const Target targets[] = {&a, &b};
    ASSERT_TRUE(records::apply_input_layout(" 1xyz 2", layout, targets));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

TEST(FieldExtent, FieldWithoutNumberFailsTheLayout) {
    constexpr records::Field layout[] = {records::integer(5), records::decimal(8, 3)};
    std::int32_t number = -1;
    float x = -1;
    const Target targets[] = {&number, &x};
    EXPECT_FALSE(records::apply_input_layout("   12  1.2.3 ", layout, targets));
}

TEST(FieldExtent, TextInMemoryReadsAsOneRecord) {
    constexpr records::Field layout[] = {records::skip(6), records::integer(5)};
    std::int32_t serial = -1;
    records::read_internal("ATOM     17", -5, "Internal Formatted Read", layout, {&serial});
    EXPECT_EQ(serial, 17);
}

}  // namespace
