// Decimal fields written and read back.
//
// Bytes 0-3 are a single-precision value: written with width 10 and 5
// decimals, a text without asterisks reads back (5 decimals) to a value that
// writes the same ten characters.
//
// Bytes 4-7 are a count of thousandths in the range of a PDB coordinate,
// -999.999 to 9999.999: its "%8.3f" text read with 3 decimals gives the
// single-precision value nearest to that decimal, which strtof gives too.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "fuzz/check.hpp"
#include "records/numeric_fields.hpp"

namespace {

void check_round_trip(float value) {
    char first[10];
    records::write_decimal(first, value, 10, 5);
    const std::string_view text(first, sizeof first);
    if (text.find('*') != std::string_view::npos) return;
    float read_back = 0;
    FUZZ_CHECK(records::read_decimal(text, 5, read_back));
    char second[10];
    records::write_decimal(second, read_back, 10, 5);
    if (std::memcmp(first, second, sizeof first) != 0) {
        std::fprintf(stderr, "value %a: \"%.10s\" reads back as %a, written \"%.10s\"\n", static_cast<double>(value),
                     first, static_cast<double>(read_back), second);
        std::abort();
    }
}

void check_pdb_coordinate(std::uint32_t raw) {
    constexpr std::int64_t lowest = -999999, highest = 9999999;
    const std::int64_t thousandths = lowest + static_cast<std::int64_t>(raw % (highest - lowest + 1));
    const std::int64_t magnitude = thousandths < 0 ? -thousandths : thousandths;
    char number[16];
    std::snprintf(number, sizeof number, "%s%lld.%03lld", thousandths < 0 ? "-" : "",
                  static_cast<long long>(magnitude / 1000), static_cast<long long>(magnitude % 1000));
    char field[16];
    std::snprintf(field, sizeof field, "%8s", number);
    FUZZ_CHECK(std::strlen(field) == 8);

    const float nearest = std::strtof(field, nullptr);
    float value = 0;
    FUZZ_CHECK(records::read_decimal(std::string_view(field, 8), 3, value));
    if (std::memcmp(&value, &nearest, sizeof value) != 0) {
        std::fprintf(stderr, "\"%s\" reads as %a, nearest is %a\n", field, static_cast<double>(value),
                     static_cast<double>(nearest));
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint8_t bytes[8] = {};
    std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
    float value;
    std::memcpy(&value, bytes, sizeof value);
    std::uint32_t raw;
    std::memcpy(&raw, bytes + 4, sizeof raw);
    check_round_trip(value);
    check_pdb_coordinate(raw);
    return 0;
}
