// The four conversions of integer and decimal fields, one file each
// (integer_output.cpp, integer_input.cpp, decimal_output.cpp,
// decimal_input.cpp). Each converts one field by itself and keeps no state.
#pragma once

#include <cstdint>
#include <string_view>

namespace records {

// Writes exactly `width` characters at `out`: right-aligned, or asterisks
// when the value does not fit.
void write_integer(char* out, std::int32_t value, int width);
void write_decimal(char* out, float value, int width, int decimals);

// Read the characters of one field extent. False means the extent holds no
// number (input conversion failure); `value` is then unchanged. No text with
// a comma is a number: the record layer relies on that to look for the comma
// that ends a field only after its full columns fail to convert.
[[nodiscard]] bool read_integer(std::string_view extent, std::int32_t& value);
[[nodiscard]] bool read_decimal(std::string_view extent, int decimals, float& value);

}  // namespace records
