// Record layouts: an ordered list of fields, written as a constant table.
//
//   inline constexpr Field sequence_line[] = {
//       integer(4), skip(1), integer(4), skip(1), text(4),
//   };
//
// The end of a layout ends the record in hand, so a layout without
// record_end() is exactly one record.
#pragma once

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

// The last column an input layout can reach: what a read must keep of a record.
constexpr int columns_read(Layout layout) {
    int columns = 0;
    for (const Field& field : layout)
        if (field.kind != FieldKind::literal && field.kind != FieldKind::record_end) columns += field.width;
    return columns;
}

}  // namespace records
