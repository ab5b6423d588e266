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
    const std::size_t comma = extent.find(',');
    if (comma != std::string_view::npos) {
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
        std::memcpy(place->data(), got.data(), n);
        std::memset(place->data() + n, ' ', place->size() - n);
    }
    pos += width;
}

[[noreturn]] void fail_end_of_file(Source source) {
    fail(Error::end_of_file, source.unit, source.stream.name());
}

// Puts `size` characters at the position of the record in hand.
char* reserve_columns(std::string& hand, std::size_t pos, std::size_t size) {
    if (hand.size() < pos + size) hand.resize(pos + size, ' ');
    return hand.data() + pos;
}

void emit(Sink sink, std::string& hand) {
    hand.push_back('\n');
    sink.stream.write_all(hand.data(), hand.size(), sink.unit);
    hand.clear();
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
    hand.clear();
    std::size_t pos = 0;
    const Value* next = values.begin();
    for (const Field& field : layout) {
        const std::size_t width = static_cast<std::size_t>(field.width);
        switch (field.kind) {
            case FieldKind::integer:
            case FieldKind::decimal:
            case FieldKind::text:
                if (next == values.end()) goto done;
                if (field.kind == FieldKind::integer) {
                    const auto* value = std::get_if<std::int32_t>(next);
                    write_integer(reserve_columns(hand, pos, width), value ? *value : 0, field.width);
                } else if (field.kind == FieldKind::decimal) {
                    const auto* value = std::get_if<float>(next);
                    write_decimal(reserve_columns(hand, pos, width), value ? *value : 0.0f, field.width,
                                  field.decimals);
                } else {
                    const auto* value = std::get_if<std::string_view>(next);
                    char* out = reserve_columns(hand, pos, width);
                    const std::size_t n = value ? std::min(value->size(), width) : 0;
                    if (n > 0) std::memcpy(out, value->data(), n);
                    std::memset(out + n, ' ', width - n);
                }
                ++next;
                pos += width;
                break;
            case FieldKind::skip:
                pos += width;
                break;
            case FieldKind::literal:
                std::memcpy(reserve_columns(hand, pos, width), field.literal_text.data(), width);
                pos += width;
                break;
            case FieldKind::record_end:
                emit(sink, hand);
                pos = 0;
                break;
        }
    }
done:
    emit(sink, hand);
}

void write_list_line(Sink sink, std::string_view text) {
    std::string& hand = sink.stream.record_in_hand();
    hand.assign(1, ' ');
    hand.append(text);
    emit(sink, hand);
}

}  // namespace records
