// Implementation of records/record_io.hpp; include that header instead.
//
// The steps of one read or write, one per field of a layout known when
// compiling, laid out one after the other for the loops that handle a record
// per atom. On output no field moves, so where each one stands in its record
// is worked out when compiling too; on input a comma can end a number field
// early, so the position is followed as the record is read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "records/layout.hpp"
#include "records/numeric_fields.hpp"
#include "records/output_stream.hpp"

namespace records::field_steps {

// The type of the value a field takes, and of the target it fills.
template <FieldKind kind, int width>
struct ValueOf {};
template <int width>
struct ValueOf<FieldKind::integer, width> {
    using type = std::int32_t;
};
template <int width>
struct ValueOf<FieldKind::decimal, width> {
    using type = float;
};
template <int width>
struct ValueOf<FieldKind::text, width> {
    using type = std::conditional_t<width == 1, char, std::array<char, static_cast<std::size_t>(width)>>;
};

// The number of value fields before field `i`: the argument it takes.
template <const auto& layout>
constexpr std::size_t value_index(std::size_t i) {
    std::size_t count = 0;
    for (std::size_t k = 0; k < i; ++k) count += is_value_field(layout[k]) ? 1 : 0;
    return count;
}

// The field that takes argument `j`; the layout's size when none does.
template <const auto& layout>
constexpr std::size_t field_of_value(std::size_t j) {
    for (std::size_t i = 0; i < std::size(layout); ++i)
        if (is_value_field(layout[i]) && value_index<layout>(i) == j) return i;
    return std::size(layout);
}

template <const auto& layout, std::size_t j>
using value_type =
    typename ValueOf<layout[field_of_value<layout>(j)].kind, layout[field_of_value<layout>(j)].width>::type;

// Whether the arguments have the types of the value fields they go to, as
// far as there are both.
template <const auto& layout, typename... Arguments, std::size_t... j>
constexpr bool types_match(std::index_sequence<j...>) {
    return (std::is_same_v<std::tuple_element_t<j, std::tuple<Arguments...>>, value_type<layout, j>> && ...);
}
template <const auto& layout, typename... Arguments>
constexpr bool types_match() {
    constexpr std::size_t fields = value_field_count(layout);
    constexpr std::size_t both = sizeof...(Arguments) < fields ? sizeof...(Arguments) : fields;
    return types_match<layout, Arguments...>(std::make_index_sequence<both>{});
}

// The checks of a read's or a write's arguments. Each fails the compile with
// its reason, and is false then, so that the call's steps are not compiled
// on top of the reason.
template <const auto& layout, typename... Targets>
constexpr bool check_targets() {
    constexpr bool input_fields_only = [] {
        for (const Field& field : layout)
            if (field.kind == FieldKind::literal || field.kind == FieldKind::record_end) return false;
        return true;
    }();
    constexpr bool count_fits = sizeof...(Targets) == value_field_count(layout);
    constexpr bool types_fit = types_match<layout, Targets...>();
    static_assert(input_fields_only, "an input layout holds no literal text and no record end");
    static_assert(count_fits, "a read fills one target per value field of its layout");
    static_assert(types_fit,
                  "each target has the type of its field, and is not const: std::int32_t for an integer "
                  "field, float for a decimal field, std::array<char, w> for text(w) and char for text(1)");
    return input_fields_only && count_fits && types_fit;
}

template <const auto& layout, typename... Values>
constexpr bool check_values(bool count_fits) {
    constexpr bool types_fit = types_match<layout, Values...>();
    static_assert(types_fit,
                  "each value has the type of its field: std::int32_t for an integer field, float for a "
                  "decimal field, std::array<char, w> for text(w) and char for text(1)");
    return count_fits && types_fit;
}

// ---- Reading

// The columns [pos, pos + width) of a record, cut at the record's end.
[[gnu::always_inline]] inline std::string_view columns(std::string_view record, std::size_t pos,
                                                       std::size_t width) {
    if (pos >= record.size()) return {};
    return record.substr(pos, width);
}

// A field whose columns hold no number, read again up to a comma, which it
// consumes. False, with `value` unchanged, when it has no comma or what
// stands before one is no number either.
[[nodiscard]] bool read_integer_before_comma(std::string_view extent, std::size_t& pos, std::int32_t& value);
[[nodiscard]] bool read_decimal_before_comma(std::string_view extent, std::size_t& pos, int decimals, float& value);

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

// A text field: its columns as they stand, blanks for those beyond the record.
template <std::size_t width>
[[gnu::always_inline]] inline void read_text_field(std::string_view record, std::size_t pos,
                                                   std::array<char, width>& place) {
    const std::string_view got = columns(record, pos, width);
    if (got.size() == width) {
        std::memcpy(place.data(), got.data(), width);
    } else {
        // The record ends inside the field (or before it).
        place.fill(' ');
        if (!got.empty()) std::memcpy(place.data(), got.data(), got.size());
    }
}
[[gnu::always_inline]] inline void read_text_field(std::string_view record, std::size_t pos, char& place) {
    place = pos < record.size() ? record[pos] : ' ';
}

// Field `i` of an input layout. False where reading stops: at a number field
// that holds no number.
template <const auto& layout, std::size_t i, typename Targets>
[[gnu::always_inline]] inline bool read_field(std::string_view record, std::size_t& pos, const Targets& targets) {
    constexpr Field field = layout[i];
    constexpr auto width = static_cast<std::size_t>(field.width);
    if constexpr (field.kind == FieldKind::skip) {
        pos += width;
        return true;
    } else {
        auto& target = std::get<value_index<layout>(i)>(targets);
        if constexpr (field.kind == FieldKind::integer) {
            return read_integer_field(record, pos, width, target);
        } else if constexpr (field.kind == FieldKind::decimal) {
            return read_decimal_field(record, pos, width, field.decimals, target);
        } else {
            read_text_field(record, pos, target);
            pos += width;
            return true;
        }
    }
}

template <const auto& layout, std::size_t... i, typename... Targets>
[[gnu::always_inline]] inline bool read_fields(std::string_view record, std::index_sequence<i...>,
                                               Targets&... targets) {
    const std::tuple<Targets&...> all{targets...};
    std::size_t pos = 0;
    return (read_field<layout, i>(record, pos, all) && ...);
}

[[noreturn]] void fail_conversion(int unit, std::string_view name);
[[noreturn]] void fail_end_of_file(int unit, std::string_view name);

// ---- Writing

// Where each field of an output layout stands in its record, and how long
// the record in hand is when the field comes; one entry more for the end.
struct Placement {
    std::size_t pos = 0;
    std::size_t length = 0;
};

template <const auto& layout>
inline constexpr auto placements = [] {
    std::array<Placement, std::size(layout) + 1> at{};
    std::size_t pos = 0, length = 0;
    for (std::size_t i = 0; i < std::size(layout); ++i) {
        at[i] = {pos, length};
        const Field& field = layout[i];
        if (field.kind == FieldKind::record_end) {
            pos = length = 0;
            continue;
        }
        pos += static_cast<std::size_t>(field.width);
        if (field.kind != FieldKind::skip) length = pos;
    }
    at[std::size(layout)] = {pos, length};
    return at;
}();

// Room for the longest record of the layout and its line feed.
template <const auto& layout>
inline constexpr std::size_t room = [] {
    std::size_t most = 0;
    for (std::size_t i = 0; i < std::size(layout); ++i) {
        const std::size_t end = placements<layout>[i].pos + static_cast<std::size_t>(layout[i].width);
        if (end > most) most = end;
    }
    return most + 1;
}();

// Makes the record in hand at least `size` long; it never shrinks.
void grow(std::string& hand, std::size_t size);

// Writes the first `length` columns of the record in hand and a line feed.
[[gnu::always_inline]] inline void emit(OutputStream& stream, int unit, char* hand, std::size_t length) {
    hand[length] = '\n';
    stream.write_all(hand, length + 1, unit);
}

// Field `i` of an output layout. Every field writes all of its columns,
// skipped ones as blanks, so the record in hand needs no clearing between
// records.
template <const auto& layout, std::size_t i, typename Values>
[[gnu::always_inline]] inline void write_field(OutputStream& stream, int unit, char* hand, const Values& values) {
    constexpr Field field = layout[i];
    constexpr Placement at = placements<layout>[i];
    constexpr auto width = static_cast<std::size_t>(field.width);
    char* const out = hand + at.pos;
    if constexpr (field.kind == FieldKind::record_end) {
        emit(stream, unit, hand, at.length);
    } else if constexpr (field.kind == FieldKind::skip) {
        std::memset(out, ' ', width);
    } else if constexpr (field.kind == FieldKind::literal) {
        std::memcpy(out, field.literal_text.data(), width);
    } else {
        const auto& value = std::get<value_index<layout>(i)>(values);
        if constexpr (field.kind == FieldKind::integer) {
            write_integer(out, value, field.width);
        } else if constexpr (field.kind == FieldKind::decimal) {
            write_decimal(out, value, field.width, field.decimals);
        } else if constexpr (width == 1) {
            *out = value;
        } else {
            std::memcpy(out, value.data(), width);
        }
    }
}

template <const auto& layout, std::size_t... i, typename... Values>
[[gnu::always_inline]] inline void write_fields_up_to(OutputStream& stream, int unit, std::index_sequence<i...>,
                                                      const Values&... values) {
    std::string& record_in_hand = stream.record_in_hand();
    if (record_in_hand.size() < room<layout>) grow(record_in_hand, room<layout>);
    char* const hand = record_in_hand.data();
    const std::tuple<const Values&...> all{values...};
    (write_field<layout, i>(stream, unit, hand, all), ...);
    emit(stream, unit, hand, placements<layout>[sizeof...(i)].length);
}

// The fields up to the first one left without a value, then the record in
// hand.
template <const auto& layout, typename... Values>
[[gnu::always_inline]] inline void write_fields(OutputStream& stream, int unit, const Values&... values) {
    constexpr std::size_t end = field_of_value<layout>(sizeof...(Values));
    write_fields_up_to<layout>(stream, unit, std::make_index_sequence<end>{}, values...);
}

}  // namespace records::field_steps
