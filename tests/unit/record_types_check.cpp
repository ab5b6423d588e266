// Calls of the record layer that must not compile: a value or a target of
// the wrong type, one too many or too few, a dropped read result. Each
// CHECK_CASE holds one such call; case 0 holds the same calls with the right
// arguments and must compile. tests/unit/CMakeLists.txt compiles every case
// and looks for the compiler's reason.
#include <array>
#include <cstdint>
#include <string_view>

#include "records/record_io.hpp"

namespace {

using namespace records;

constexpr Field row[] = {integer(4), decimal(8, 3), text(4), text(1)};
constexpr Field labelled_row[] = {literal("N="), integer(4)};

[[maybe_unused]] void calls([[maybe_unused]] Source source, [[maybe_unused]] Sink sink) {
    [[maybe_unused]] std::int32_t number = 0;
    [[maybe_unused]] float x = 0;
    [[maybe_unused]] std::array<char, 4> name{};
    [[maybe_unused]] char letter = ' ';
    [[maybe_unused]] const std::int32_t fixed = 0;
    [[maybe_unused]] std::array<char, 3> short_name{};
#if CHECK_CASE == 0
    write<row>(sink, number, x, name, letter);
    write_partial<row>(sink, number, x);
    read<row>(source, number, x, name, letter);
    if (read_unless_end<row>(source, number, x, name, letter)) write<labelled_row>(sink, fixed);
    read_internal<row>("   1   2.500ABCDE", -5, "parse", number, x, name, letter);
#elif CHECK_CASE == 1  // a double for a decimal field
    write<row>(sink, number, 1.5, name, letter);
#elif CHECK_CASE == 2  // the values in the wrong order
    write<row>(sink, name, number, x, letter);
#elif CHECK_CASE == 3  // a string for a text field
    write<row>(sink, number, x, std::string_view("ALA "), letter);
#elif CHECK_CASE == 4  // a text of another width
    write<row>(sink, number, x, short_name, letter);
#elif CHECK_CASE == 5  // a text of width 4 for a text field of width 1
    write<row>(sink, number, x, name, name);
#elif CHECK_CASE == 6  // one value too few
    write<row>(sink, number, x, name);
#elif CHECK_CASE == 7  // one value too many
    write<row>(sink, number, x, name, letter, letter);
#elif CHECK_CASE == 8  // a partial write given every value
    write_partial<row>(sink, number, x, name, letter);
#elif CHECK_CASE == 9  // an integer target for a decimal field
    read<row>(source, number, number, name, letter);
#elif CHECK_CASE == 10  // a target that cannot be filled
    read<row>(source, fixed, x, name, letter);
#elif CHECK_CASE == 11  // one target too few
    read<row>(source, number, x, name);
#elif CHECK_CASE == 12  // a read by a layout with literal text
    read<labelled_row>(source, number);
#elif CHECK_CASE == 13  // the end-of-file result dropped
    read_unless_end<row>(source, number, x, name, letter);
#elif CHECK_CASE == 14  // the conversion result dropped
    apply_input_layout<row>("    ", number, x, name, letter);
#endif
}

}  // namespace
