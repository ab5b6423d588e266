#include "records/record_io.hpp"

#include <string>

#include "records/failure.hpp"

namespace records {
namespace field_steps {

bool read_integer_before_comma(std::string_view extent, std::size_t& pos, std::int32_t& value) {
    const std::size_t comma = extent.find(',');
    if (comma == std::string_view::npos) return false;
    pos += comma + 1;
    return read_integer(extent.substr(0, comma), value);
}

bool read_decimal_before_comma(std::string_view extent, std::size_t& pos, int decimals, float& value) {
    const std::size_t comma = extent.find(',');
    if (comma == std::string_view::npos) return false;
    pos += comma + 1;
    return read_decimal(extent.substr(0, comma), decimals, value);
}

void grow(std::string& hand, std::size_t size) {
    if (hand.size() < size) hand.resize(size, ' ');
}

void emit(Sink sink, std::string& hand, std::size_t length) {
    grow(hand, length + 1);
    hand[length] = '\n';
    sink.stream.write_all(hand.data(), length + 1, sink.unit);
}

void fail_conversion(int unit, std::string_view name) { fail(Error::input_conversion, unit, std::string(name)); }

}  // namespace field_steps

bool apply_input_layout(std::string_view record, Layout layout, std::span<const Target> targets) {
    field_steps::Reading reading{record, targets.data(), targets.data() + targets.size()};
    for (const Field& field : layout)
        if (!field_steps::read_step(reading, field)) break;
    return reading.converted;
}

bool read_unless_end(Source source, Layout layout, std::initializer_list<Target> targets) {
    std::string_view record;
    if (!source.stream.read_record(columns_read(layout), source.unit, record)) return false;
    if (!apply_input_layout(record, layout, targets)) field_steps::fail_conversion(source.unit, source.stream.name());
    return true;
}

void read(Source source, Layout layout, std::initializer_list<Target> targets) {
    if (!read_unless_end(source, layout, targets)) fail(Error::end_of_file, source.unit, source.stream.name());
}

void read_internal(std::string_view text, int unit, std::string_view name, Layout layout,
                   std::initializer_list<Target> targets) {
    if (!apply_input_layout(text, layout, targets)) field_steps::fail_conversion(unit, name);
}

void write(Sink sink, Layout layout, std::initializer_list<Value> values) {
    field_steps::Writing writing{sink, sink.stream.record_in_hand(), values.begin(), values.end()};
    for (const Field& field : layout)
        if (!field_steps::write_step(writing, field)) break;
    field_steps::emit(sink, writing.hand, writing.length);
}

void write_list_line(Sink sink, std::string_view text) {
    std::string& hand = sink.stream.record_in_hand();
    field_steps::grow(hand, text.size() + 2);
    hand[0] = ' ';
    field_steps::copy_bytes(hand.data() + 1, text.data(), text.size());
    field_steps::emit(sink, hand, text.size() + 1);
}

}  // namespace records
