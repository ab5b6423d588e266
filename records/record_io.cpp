#include "records/record_io.hpp"

#include <algorithm>
#include <cstring>
#include <string>

#include "records/failure.hpp"
#include "records/numeric_fields.hpp"

namespace records {
namespace {

// The columns [pos, pos + width) of a record, cut at the record's end.
std::string_view columns(std::string_view record, std::size_t pos, std::size_t width) {
    if (pos >= record.size()) return {};
    return record.substr(pos, width);
}

bool read_numeric_field(std::string_view record, std::size_t& pos, const Field& field, const Target& target) {
    std::string_view extent = columns(record, pos, static_cast<std::size_t>(field.width));
    std::size_t comma = 0;
    while (comma < extent.size() && extent[comma] != ',') ++comma;
    if (comma < extent.size()) {
        extent = extent.substr(0, comma);
        pos += comma + 1;
    } else {
        pos += static_cast<std::size_t>(field.width);
    }
    if (field.kind == FieldKind::integer) {
        auto* place = std::get_if<std::int32_t*>(&target);
        std::int32_t value = 0;
        if (!read_integer(extent, value)) return false;
        if (place) **place = value;
    } else {
        auto* place = std::get_if<float*>(&target);
        float value = 0;
        if (!read_decimal(extent, field.decimals, value)) return false;
        if (place) **place = value;
    }
    return true;
}

void read_text_field(std::string_view record, std::size_t& pos, const Field& field, const Target& target) {
    const std::size_t width = static_cast<std::size_t>(field.width);
    if (auto* place = std::get_if<std::span<char>>(&target)) {
        std::string_view got = columns(record, pos, width);
        const std::size_t n = std::min(place->size(), got.size());
        if (n > 0) std::memcpy(place->data(), got.data(), n);  // a record may end before the field
        std::memset(place->data() + n, ' ', place->size() - n);
    }
    pos += width;
}

[[noreturn]] void fail_end_of_file(Source source) {
    fail(Error::end_of_file, source.unit, source.stream.name());
}

// The columns of one record of the layout, from `field` to the next record
// end: the record in hand starts as that many blanks, and its length grows
// only as columns are written.
std::size_t record_width(const Field* field, const Field* end) {
    std::size_t width = 0;
    for (; field != end && field->kind != FieldKind::record_end; ++field) width += static_cast<std::size_t>(field->width);
    return width;
}

// Writes the record in hand: its first `length` columns and a line feed.
void emit(Sink sink, std::string& hand, std::size_t length) {
    hand[length] = '\n';
    sink.stream.write_all(hand.data(), length + 1, sink.unit);
}

}  // namespace

bool apply_input_layout(std::string_view record, Layout layout, std::span<const Target> targets) {
    std::size_t pos = 0;
    std::size_t next = 0;
    for (const Field& field : layout) {
        switch (field.kind) {
            case FieldKind::integer:
            case FieldKind::decimal:
                if (next >= targets.size()) return true;
                if (!read_numeric_field(record, pos, field, targets[next++])) return false;
                break;
            case FieldKind::text:
                if (next >= targets.size()) return true;
                read_text_field(record, pos, field, targets[next++]);
                break;
            case FieldKind::skip:
                pos += static_cast<std::size_t>(field.width);
                break;
            case FieldKind::literal:
            case FieldKind::record_end:
                break;
        }
    }
    return true;
}

bool read_unless_end(Source source, Layout layout, std::initializer_list<Target> targets) {
    std::string_view record;
    if (!source.stream.read_record(columns_read(layout), source.unit, record)) return false;
    if (!apply_input_layout(record, layout, targets))
        fail(Error::input_conversion, source.unit, source.stream.name());
    return true;
}

void read(Source source, Layout layout, std::initializer_list<Target> targets) {
    if (!read_unless_end(source, layout, targets)) fail_end_of_file(source);
}

void read_internal(std::string_view text, int unit, std::string_view name, Layout layout,
                   std::initializer_list<Target> targets) {
    if (!apply_input_layout(text, layout, targets)) fail(Error::input_conversion, unit, std::string(name));
}

void write(Sink sink, Layout layout, std::initializer_list<Value> values) {
    std::string& hand = sink.stream.record_in_hand();
    const Field* const last = layout.data() + layout.size();
    hand.assign(record_width(layout.data(), last) + 1, ' ');
    std::size_t pos = 0;     // position in the record in hand
    std::size_t length = 0;  // its last written column
    const Value* next = values.begin();
    for (const Field* field = layout.data(); field != last; ++field) {
        const std::size_t width = static_cast<std::size_t>(field->width);
        char* const out = hand.data() + pos;
        switch (field->kind) {
            case FieldKind::integer: {
                if (next == values.end()) goto done;
                const auto* value = std::get_if<std::int32_t>(next++);
                write_integer(out, value ? *value : 0, field->width);
                break;
            }
            case FieldKind::decimal: {
                if (next == values.end()) goto done;
                const auto* value = std::get_if<float>(next++);
                write_decimal(out, value ? *value : 0.0f, field->width, field->decimals);
                break;
            }
            case FieldKind::text: {
                if (next == values.end()) goto done;
                const auto* value = std::get_if<std::string_view>(next++);
                const std::size_t n = value ? std::min(value->size(), width) : 0;
                if (n > 0) std::memcpy(out, value->data(), n);
                break;
            }
            case FieldKind::skip:
                pos += width;
                continue;
            case FieldKind::literal:
                std::memcpy(out, field->literal_text.data(), width);
                break;
            case FieldKind::record_end:
                emit(sink, hand, length);
                hand.assign(record_width(field + 1, last) + 1, ' ');
                pos = length = 0;
                continue;
        }
        pos += width;
        length = pos;
    }
done:
    emit(sink, hand, length);
}

void write_list_line(Sink sink, std::string_view text) {
    std::string& hand = sink.stream.record_in_hand();
    hand.assign(1, ' ');
    hand.append(text);
    hand.push_back(' ');  // room for the line feed
    emit(sink, hand, text.size() + 1);
}

}  // namespace records
