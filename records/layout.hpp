// Record layouts: an ordered list of fields, written as a constant table,
// with the length it gives locked where it is declared.
//
//   inline constexpr Field sequence_line[] = {
//       integer(4), skip(1), integer(4), skip(1), text(4),
//   };
//   static_assert(record_length(sequence_line) == 14);
//
// The end of a layout ends the record in hand, so a layout without
// record_end() is exactly one record.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace records {

enum class FieldKind { integer, decimal, text, skip, literal, record_end };

struct Field {
    FieldKind kind;
    int width = 0;
    int decimals = 0;
    std::string_view literal_text = {};
};

constexpr Field integer(int width) { return {FieldKind::integer, width}; }
constexpr Field decimal(int width, int decimals) { return {FieldKind::decimal, width, decimals}; }
constexpr Field text(int width) { return {FieldKind::text, width}; }
constexpr Field skip(int width) { return {FieldKind::skip, width}; }
constexpr Field literal(std::string_view characters) {
    return {FieldKind::literal, static_cast<int>(characters.size()), 0, characters};
}
constexpr Field record_end() { return {FieldKind::record_end}; }

using Layout = std::span<const Field>;

// Integer, decimal and text fields each take one value of a write, or fill
// one target of a read.
constexpr bool is_value_field(const Field& field) {
    return field.kind == FieldKind::integer || field.kind == FieldKind::decimal || field.kind == FieldKind::text;
}

constexpr std::size_t value_field_count(Layout layout) {
    std::size_t count = 0;
    for (const Field& field : layout) count += is_value_field(field) ? 1 : 0;
    return count;
}

// The last column an input layout can reach: what a read must keep of a record.
constexpr int columns_read(Layout layout) {
    int columns = 0;
    for (const Field& field : layout)
        if (field.kind != FieldKind::literal && field.kind != FieldKind::record_end) columns += field.width;
    return columns;
}

// The length of the last record that a write by an output layout gives, with
// a value for every value field: its last written column, so skipped columns
// at its end add nothing. 0 when the layout ends in a record end.
constexpr int record_length(Layout layout) {
    int position = 0, length = 0;
    for (const Field& field : layout) {
        if (field.kind == FieldKind::record_end) {
            position = length = 0;
            continue;
        }
        position += field.width;
        if (field.kind != FieldKind::skip) length = position;
    }
    return length;
}

}  // namespace records
