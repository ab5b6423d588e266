// Reading one record into targets and writing values as records, by a layout
// named when compiling:
//
//   read_unless_end<atom_record>(coordinates, X[0], X[1], X[2], IRES, RESD, ATOM)
//   write<sequence_line>(sequence, NSEQ, IRES, C)
//
// Each value field of the layout takes the next argument, in order, of its
// own type: an integer field a std::int32_t, a decimal field a float, a text
// field of width w a std::array<char, w>, and of width 1 a char. A read fills
// the variables it is given. An argument of another type, or one too many
// or too few, does not compile. A stream is always used under a file number,
// which failure reports show.
#pragma once

#include <cstdint>
#include <string_view>

#include "records/field_steps.hpp"
#include "records/input_stream.hpp"
#include "records/layout.hpp"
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

// Reads the next record; end of file is failure 24. A number field that
// holds no number is failure 64, here and in every read.
template <const auto& layout, typename... Targets>
void read(Source source, Targets&... targets);

// Reads the next record; false at end of file, where the caller expects it.
template <const auto& layout, typename... Targets>
[[nodiscard]] bool read_unless_end(Source source, Targets&... targets);

// Reads a text held in memory as one record; `name` is what a report shows.
template <const auto& layout, typename... Targets>
void read_internal(std::string_view text, int unit, std::string_view name, Targets&... targets);

// Fills the targets from one record without a report: false when a number
// field holds no number, the fields after it left unread.
template <const auto& layout, typename... Targets>
[[nodiscard]] bool apply_input_layout(std::string_view record, Targets&... targets);

// Writes the values by the layout: one record per record end, then the
// record in hand at the layout's end.
template <const auto& layout, typename... Values>
void write(Sink sink, const Values&... values);

// The same with fewer values than the layout has value fields: the write
// ends at the first value field left without one, and writes the record in
// hand there.
template <const auto& layout, typename... Values>
void write_partial(Sink sink, const Values&... values);

// One blank, the text unchanged, a line feed.
void write_list_line(Sink sink, std::string_view text = {});

// End of public API. Implementation details follow.

template <const auto& layout, typename... Targets>
[[gnu::always_inline]] inline bool apply_input_layout(std::string_view record, Targets&... targets) {
    if constexpr (field_steps::check_targets<layout, Targets...>())
        return field_steps::read_fields<layout>(record, std::make_index_sequence<std::size(layout)>{}, targets...);
    else
        return false;
}

template <const auto& layout, typename... Targets>
[[gnu::always_inline]] inline bool read_unless_end(Source source, Targets&... targets) {
    std::string_view record;
    if (!source.stream.read_record(columns_read(layout), source.unit, record)) return false;
    if (!apply_input_layout<layout>(record, targets...))
        field_steps::fail_conversion(source.unit, source.stream.name());
    return true;
}

template <const auto& layout, typename... Targets>
inline void read(Source source, Targets&... targets) {
    if (!read_unless_end<layout>(source, targets...)) field_steps::fail_end_of_file(source.unit, source.stream.name());
}

template <const auto& layout, typename... Targets>
[[gnu::always_inline]] inline void read_internal(std::string_view text, int unit, std::string_view name,
                                                 Targets&... targets) {
    if (!apply_input_layout<layout>(text, targets...)) field_steps::fail_conversion(unit, name);
}

template <const auto& layout, typename... Values>
[[gnu::always_inline]] inline void write(Sink sink, const Values&... values) {
    constexpr bool count_fits = sizeof...(Values) == value_field_count(layout);
    static_assert(count_fits, "a write takes one value per value field of its layout; see write_partial");
    if constexpr (field_steps::check_values<layout, Values...>(count_fits))
        field_steps::write_fields<layout>(sink.stream, sink.unit, values...);
}

template <const auto& layout, typename... Values>
inline void write_partial(Sink sink, const Values&... values) {
    constexpr bool count_fits = sizeof...(Values) < value_field_count(layout);
    static_assert(count_fits, "write_partial takes fewer values than its layout has value fields; see write");
    if constexpr (field_steps::check_values<layout, Values...>(count_fits))
        field_steps::write_fields<layout>(sink.stream, sink.unit, values...);
}

}  // namespace records
