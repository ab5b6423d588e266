// The parse of a selected PDB line: any line gives true or false, never a
// crash. A line without a comma, where every field has its fixed columns, is
// also checked field by field against the single-field reads.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/check.hpp"
#include "records/numeric_fields.hpp"
#include "records/record_io.hpp"
#include "talvex/layouts.hpp"

namespace {

// Columns [first, first + width) of the line, 1-based, cut at its end.
std::string_view columns(std::string_view line, std::size_t first, std::size_t width) {
    if (first - 1 >= line.size()) return {};
    return line.substr(first - 1, width);
}

std::string padded(std::string_view line, std::size_t first, std::size_t width) {
    std::string text(columns(line, first, width));
    text.resize(width, ' ');
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    std::array<char, 4> record_name, atom_name, residue_name;
    std::int32_t serial = 0, residue = 0;
    float x[3] = {};
    const bool parsed = records::apply_input_layout<talvex::pdb_atom>(line, record_name, serial, atom_name,
                                                                      residue_name, residue, x[0], x[1], x[2]);

    // Commas move the later fields; the field-by-field reference below
    // holds only for a line whose fields all have their fixed columns.
    if (columns(line, 1, 54).find(',') != std::string_view::npos) return 0;
    std::int32_t want_serial = 0, want_residue = 0;
    float want_x[3] = {};
    const bool want = records::read_integer(columns(line, 7, 5), want_serial) &&
                      records::read_integer(columns(line, 23, 4), want_residue) &&
                      records::read_decimal(columns(line, 31, 8), 3, want_x[0]) &&
                      records::read_decimal(columns(line, 39, 8), 3, want_x[1]) &&
                      records::read_decimal(columns(line, 47, 8), 3, want_x[2]);
    FUZZ_CHECK(parsed == want);
    if (!parsed) return 0;
    FUZZ_CHECK(std::string_view(record_name.data(), 4) == padded(line, 1, 4));
    FUZZ_CHECK(std::string_view(atom_name.data(), 4) == padded(line, 13, 4));
    FUZZ_CHECK(std::string_view(residue_name.data(), 4) == padded(line, 18, 4));
    FUZZ_CHECK(serial == want_serial);
    FUZZ_CHECK(residue == want_residue);
    for (int i = 0; i < 3; ++i) FUZZ_CHECK(same_float(x[i], want_x[i]));
    return 0;
}
