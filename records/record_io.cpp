/*
 * Supplies the parts of record reading and writing that need no layout: number fields cut short by
 * a comma, the two input failures, and list-style lines. The layout templates in the header call
 * the failure helpers.
 */
#include "records/record_io.hpp"

#include <cstring>
#include <string>

#include "records/failure.hpp"

namespace records {
namespace field_steps {

bool read_integer_before_comma(std::string_view extent, std::size_t& pos, std::int32_t& value) {
    const std::size_t comma = extent.find(',');
    if (comma == std::string_view::npos) return false;
    // The comma is consumed even when the number before it is bad: in "12,34" the field is "12"
    // and pos advances by 3.
    pos += comma + 1;
    return read_integer(extent.substr(0, comma), value);
}

bool read_decimal_before_comma(std::string_view extent, std::size_t& pos, int decimals, float& value) {
    const std::size_t comma = extent.find(',');
    if (comma == std::string_view::npos) return false;
    pos += comma + 1;
    return read_decimal(extent.substr(0, comma), decimals, value);
}

void fail_conversion(int unit, std::string_view name) { fail(Error::input_conversion, unit, std::string(name)); }

void fail_end_of_file(int unit, std::string_view name) { fail(Error::end_of_file, unit, std::string(name)); }

void grow(std::string& hand, std::size_t size) {
    if (hand.size() < size) hand.resize(size, ' ');
}

}  // namespace field_steps

void write_list_line(Sink sink, std::string_view text) {
    std::string& hand = sink.stream.record_in_hand();
    // For "abc" the hand holds at least 5 bytes, and emit is given 4.
    field_steps::grow(hand, text.size() + 2);
    hand[0] = ' ';
    if (!text.empty()) std::memcpy(hand.data() + 1, text.data(), text.size());
    field_steps::emit(sink.stream, sink.unit, hand.data(), text.size() + 1);
}

}  // namespace records
