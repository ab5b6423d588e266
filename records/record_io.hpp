// Applying record layouts: reading one record into values, writing values as
// records. A stream is always used under a file number, which failure
// reports show.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "records/input_stream.hpp"
#include "records/layout.hpp"
#include "records/numeric_fields.hpp"
#include "records/output_stream.hpp"

namespace records {

struct Source {
    InputStream& stream;
    int unit;
};

struct Sink {
    OutputStream& stream;
    int unit;
};

// A value to write, and the place of a value read.
using Value = std::variant<std::int32_t, float, std::string_view>;
using Target = std::variant<std::int32_t*, float*, std::span<char>>;

// Fills the targets from one record by the layout; columns beyond the record
// read as blanks. False when an integer or decimal field holds no number.
bool apply_input_layout(std::string_view record, Layout layout, std::span<const Target> targets);

// Reads the next record; end of file is failure 24.
void read(Source source, Layout layout, std::initializer_list<Target> targets);

// Reads the next record; false at end of file, where the caller expects it.
bool read_unless_end(Source source, Layout layout, std::initializer_list<Target> targets);

// Reads a text held in memory as one record; `name` is what a report shows.
void read_internal(std::string_view text, int unit, std::string_view name, Layout layout,
                   std::initializer_list<Target> targets);

// Writes the values by the layout: one record per record end, and the record
// in hand at the layout's end or at a value field with no value left.
void write(Sink sink, Layout layout, std::initializer_list<Value> values = {});

// One blank, the text unchanged, a line feed.
void write_list_line(Sink sink, std::string_view text = {});

// The same reads and writes with the layout named when compiling, as in
// read_unless_end<atom_record>(source, {...}): the steps over its fields are
// laid out one after the other, for the loops that handle a record per atom.
template <const auto& layout>
bool read_unless_end(Source source, std::initializer_list<Target> targets);
template <const auto& layout>
void read_internal(std::string_view text, int unit, std::string_view name, std::initializer_list<Target> targets);
template <const auto& layout>
void write(Sink sink, std::initializer_list<Value> values = {});

// The field steps that both forms share.
namespace field_steps {

// Copies of the few bytes of one field. Overlapping moves cover any length
// up to 16 without a call.
[[gnu::always_inline]] inline void copy_bytes(char* to, const char* from, std::size_t n) {
    if (n >= 8 && n <= 16) {
        std::uint64_t head, tail;
        std::memcpy(&head, from, 8);
        std::memcpy(&tail, from + n - 8, 8);
        std::memcpy(to, &head, 8);
        std::memcpy(to + n - 8, &tail, 8);
    } else if (n >= 4 && n < 8) {
        std::uint32_t head, tail;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + n - 4, 4);
        std::memcpy(to, &head, 4);
        std::memcpy(to + n - 4, &tail, 4);
    } else if (n > 0 && n < 4) {
        const char first = from[0], middle = from[n / 2], last = from[n - 1];
        to[0] = first;
        to[n / 2] = middle;
        to[n - 1] = last;
    } else if (n > 16) {
        std::memcpy(to, from, n);
    }
}

inline constexpr char sixteen_blanks[17] = "                ";

[[gnu::always_inline]] inline void fill_blanks(char* to, std::size_t n) {
    if (n <= 16)
        copy_bytes(to, sixteen_blanks, n);
    else
        std::memset(to, ' ', n);
}

// The columns [pos, pos + width) of a record, cut at the record's end.
[[gnu::always_inline]] inline std::string_view columns(std::string_view record, std::size_t pos,
                                                       std::size_t width) {
    if (pos >= record.size()) return {};
    return record.substr(pos, width);
}

// A field whose columns hold no number, read again up to a comma, which it
// consumes. False, with `value` unchanged, when it has no comma or what
// stands before one is no number either.
bool read_integer_before_comma(std::string_view extent, std::size_t& pos, std::int32_t& value);
bool read_decimal_before_comma(std::string_view extent, std::size_t& pos, int decimals, float& value);

// An integer or decimal field at `pos`: converts it and moves `pos` past
// what it consumed. False, with `value` unchanged, when it holds no number.
// A comma is never part of a number, so a field whose full columns convert
// holds none; only when they do not is a comma looked for.
[[gnu::always_inline]] inline bool read_integer_field(std::string_view record, std::size_t& pos,
                                                      std::size_t width, std::int32_t& value) {
    const std::string_view extent = columns(record, pos, width);
    if (!read_integer(extent, value)) return read_integer_before_comma(extent, pos, value);
    pos += width;
    return true;
}
[[gnu::always_inline]] inline bool read_decimal_field(std::string_view record, std::size_t& pos,
                                                      std::size_t width, int decimals, float& value) {
    const std::string_view extent = columns(record, pos, width);
    if (!read_decimal(extent, decimals, value)) return read_decimal_before_comma(extent, pos, decimals, value);
    pos += width;
    return true;
}

struct Reading {
    std::string_view record;
    const Target* next;
    const Target* last;
    std::size_t pos = 0;
    bool converted = true;
};

// One field of an input layout. False where reading stops: at a value field
// with no target left, or at one that holds no number (`converted` false).
[[gnu::always_inline]] inline bool read_step(Reading& r, const Field& field) {
    const std::size_t width = static_cast<std::size_t>(field.width);
    switch (field.kind) {
        case FieldKind::integer: {
            if (r.next == r.last) return false;
            std::int32_t value = 0;
            const Target& target = *r.next++;
            if (!read_integer_field(r.record, r.pos, width, value)) return r.converted = false;
            if (auto* place = std::get_if<std::int32_t*>(&target)) **place = value;
            return true;
        }
        case FieldKind::decimal: {
            if (r.next == r.last) return false;
            float value = 0;
            const Target& target = *r.next++;
            if (!read_decimal_field(r.record, r.pos, width, field.decimals, value)) return r.converted = false;
            if (auto* place = std::get_if<float*>(&target)) **place = value;
            return true;
        }
        case FieldKind::text: {
            if (r.next == r.last) return false;
            if (auto* place = std::get_if<std::span<char>>(r.next++)) {
                const std::string_view got = columns(r.record, r.pos, width);
                const std::size_t n = place->size() < got.size() ? place->size() : got.size();
                copy_bytes(place->data(), got.data(), n);
                fill_blanks(place->data() + n, place->size() - n);
            }
            r.pos += width;
            return true;
        }
        case FieldKind::skip:
            r.pos += width;
            return true;
        case FieldKind::literal:
        case FieldKind::record_end:
            return true;
    }
    return true;
}

// Makes the record in hand at least `size` long; it never shrinks.
void grow(std::string& hand, std::size_t size);

// Writes the first `length` columns of the record in hand and a line feed.
void emit(Sink sink, std::string& hand, std::size_t length);

// Every field writes all of its columns, blanks included, so the record in
// hand needs no clearing between records.
struct Writing {
    Sink sink;
    std::string& hand;
    const Value* next;
    const Value* last;
    std::size_t pos = 0;     // position in the record in hand
    std::size_t length = 0;  // its last written column
};

// One field of an output layout. False at a value field with no value left,
// where the record in hand ends.
[[gnu::always_inline]] inline bool write_step(Writing& w, const Field& field) {
    const std::size_t width = static_cast<std::size_t>(field.width);
    if (w.hand.size() <= w.pos + width) grow(w.hand, w.pos + width + 1);
    char* const out = w.hand.data() + w.pos;
    switch (field.kind) {
        case FieldKind::integer: {
            if (w.next == w.last) return false;
            const auto* value = std::get_if<std::int32_t>(w.next++);
            write_integer(out, value ? *value : 0, field.width);
            break;
        }
        case FieldKind::decimal: {
            if (w.next == w.last) return false;
            const auto* value = std::get_if<float>(w.next++);
            write_decimal(out, value ? *value : 0.0f, field.width, field.decimals);
            break;
        }
        case FieldKind::text: {
            if (w.next == w.last) return false;
            const auto* value = std::get_if<std::string_view>(w.next++);
            const std::size_t n = value ? (value->size() < width ? value->size() : width) : 0;
            if (n > 0) copy_bytes(out, value->data(), n);
            fill_blanks(out + n, width - n);
            break;
        }
        case FieldKind::skip:
            // Skipped columns show as blanks: the record in hand is reused
            // without clearing, so they must be blanked here.
            fill_blanks(out, width);
            w.pos += width;
            return true;
        case FieldKind::literal:
            copy_bytes(out, field.literal_text.data(), width);
            break;
        case FieldKind::record_end:
            emit(w.sink, w.hand, w.length);
            w.pos = w.length = 0;
            return true;
    }
    w.pos += width;
    w.length = w.pos;
    return true;
}

// The steps of a layout known when compiling, in order, while they go on.
template <const auto& layout, std::size_t... I>
[[gnu::always_inline]] inline void read_fields(Reading& r, std::index_sequence<I...>) {
    (read_step(r, layout[I]) && ...);
}
template <const auto& layout, std::size_t... I>
[[gnu::always_inline]] inline void write_fields(Writing& w, std::index_sequence<I...>) {
    (write_step(w, layout[I]) && ...);
}

[[noreturn]] void fail_conversion(int unit, std::string_view name);

}  // namespace field_steps

template <const auto& layout>
[[gnu::always_inline]] inline bool read_unless_end(Source source, std::initializer_list<Target> targets) {
    constexpr int keep = columns_read(layout);
    std::string_view record;
    if (!source.stream.read_record(keep, source.unit, record)) return false;
    field_steps::Reading reading{record, targets.begin(), targets.end()};
    field_steps::read_fields<layout>(reading, std::make_index_sequence<std::size(layout)>{});
    if (!reading.converted) field_steps::fail_conversion(source.unit, source.stream.name());
    return true;
}

template <const auto& layout>
[[gnu::always_inline]] inline void read_internal(std::string_view text, int unit, std::string_view name, std::initializer_list<Target> targets) {
    field_steps::Reading reading{text, targets.begin(), targets.end()};
    field_steps::read_fields<layout>(reading, std::make_index_sequence<std::size(layout)>{});
    if (!reading.converted) field_steps::fail_conversion(unit, name);
}

template <const auto& layout>
[[gnu::always_inline]] inline void write(Sink sink, std::initializer_list<Value> values) {
    field_steps::Writing writing{sink, sink.stream.record_in_hand(), values.begin(), values.end()};
    field_steps::write_fields<layout>(writing, std::make_index_sequence<std::size(layout)>{});
    field_steps::emit(sink, writing.hand, writing.length);
}

}  // namespace records
