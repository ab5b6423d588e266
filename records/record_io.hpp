// Applying record layouts: reading one record into values, writing values as
// records. A stream is always used under a file number, which failure
// reports show.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <variant>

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

}  // namespace records
