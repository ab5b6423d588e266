// Writing an integer field: the digits of the magnitude with a minus sign
// directly before them when negative, right-aligned after blanks; asterisks
// over the whole field when sign and digits do not fit.
#include <cstddef>
#include <cstdint>

#include "records/blank_fill.hpp"
#include "records/numeric_fields.hpp"
#include "records/numeric_text.hpp"

namespace records {

// The field is blanked first and the digits go straight into it from the
// right, so no text is built in between.
void write_integer(char* out, std::int32_t value, int width) {
    // The magnitude of -2147483648 is 2147483648, which an unsigned holds.
    const std::uint32_t magnitude =
        value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    fill_blanks(out, static_cast<std::size_t>(width));
    char* p = numeric_text::write_digits_back(out, out + width, magnitude);
    if (p != nullptr && value < 0) p = p == out ? nullptr : p - 1;
    if (p == nullptr) {
        numeric_text::fill_asterisks(out, width);
        return;
    }
    if (value < 0) *p = '-';
}

}  // namespace records
