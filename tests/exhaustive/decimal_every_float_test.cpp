// Every single-precision value that a decimal field of width 10 with 5
// decimals can show, the field of every coordinate in the coordinate list
// and the radius list: all finite values below 2^14 in magnitude, the
// largest that fit (9999.99902, -999.99994) and the smallest that do not
// among them.
//   - the written text equals that of an exact formatter built here from
//     the value's integer mantissa and binary exponent;
//   - a text without asterisks reads back (5 decimals) to a value that
//     writes the same ten characters.
// The bit patterns are split into ranges that the hardware threads share.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "records/numeric_fields.hpp"

namespace {

constexpr int width = 10;
constexpr int decimals = 5;
constexpr std::uint64_t scale = 100000;  // 10^decimals
// The biased exponent of 2^14 = 16384: from there on no value fits.
constexpr int first_too_wide = 127 + 14;

// The text of a finite value, from value = m * 2^e exactly: round(value *
// 10^5) with ties to even in integer arithmetic, then sign, integer part,
// point and five decimals, right-aligned; asterisks when it is too wide.
void exact_text(std::uint32_t bits, char* out) {
    const bool negative = (bits >> 31) != 0;
    const int biased = static_cast<int>((bits >> 23) & 0xff);
    const std::uint32_t fraction = bits & 0x7fffff;
    const std::uint64_t m = biased == 0 ? fraction : (fraction | 0x800000u);
    const int e = (biased == 0 ? 1 : biased) - 127 - 23;

    // Below 2^14 = 16384 the scaled value fits easily in 64 bits; at or above
    // it no value fits the field.
    const bool fits = biased < first_too_wide;
    std::uint64_t scaled = 0;  // round(|value| * 10^5)
    if (fits) {
        const unsigned __int128 numerator = static_cast<unsigned __int128>(m) * scale;
        if (e >= 0) {
            scaled = static_cast<std::uint64_t>(numerator << e);
        } else if (-e < 100) {
            const int shift = -e;
            const unsigned __int128 one = 1;
            const unsigned __int128 quotient = numerator >> shift;
            const unsigned __int128 remainder = numerator & ((one << shift) - 1);
            const unsigned __int128 half = one << (shift - 1);
            scaled = static_cast<std::uint64_t>(quotient);
            if (remainder > half || (remainder == half && (scaled & 1))) ++scaled;
        }  // else: below 2^-100 * 2^41, far under half a unit: rounds to 0
    }
    if (fits) {
        // Digits from the right: five decimals, the point, the integer part
        // (at least one digit), the sign of a value that does not round to 0.
        char text[24];
        char* p = text + sizeof text;
        std::uint64_t rest = scaled;
        for (int i = 0; i < decimals; ++i, rest /= 10) *--p = static_cast<char>('0' + rest % 10);
        *--p = '.';
        do {
            *--p = static_cast<char>('0' + rest % 10);
            rest /= 10;
        } while (rest != 0);
        if (negative && scaled != 0) *--p = '-';
        const long len = text + sizeof text - p;
        if (len <= width) {
            std::memset(out, ' ', width);
            std::memcpy(out + (width - len), p, static_cast<std::size_t>(len));
            return;
        }
    }
    std::memset(out, '*', width);
}

struct Tally {
    std::atomic<std::uint64_t> shown{0};        // values written without asterisks
    std::atomic<std::uint64_t> asterisks{0};
    std::atomic<std::uint64_t> faults{0};
    std::mutex print;
};

void report(Tally& tally, const char* what, std::uint32_t bits, const char* got, const char* want) {
    if (tally.faults.fetch_add(1) >= 20) return;
    std::lock_guard<std::mutex> lock(tally.print);
    std::printf("bits 0x%08" PRIx32 ": %s: \"%.10s\", expected \"%.10s\"\n", bits, what, got, want);
}

// Indexes [0, 2 * half) stand for the patterns of both signs below 2^14.
constexpr std::uint64_t half = std::uint64_t{first_too_wide} << 23;

void check_range(std::uint64_t first, std::uint64_t last, Tally& tally) {
    std::uint64_t shown = 0, asterisks = 0;
    char previous[width] = {};
    bool previous_ok = false;
    for (std::uint64_t index = first; index < last; ++index) {
        const auto bits = static_cast<std::uint32_t>(index < half ? index : (index - half) | 0x80000000u);
        float value;
        std::memcpy(&value, &bits, sizeof value);

        char written[width], expected[width];
        records::write_decimal(written, value, width, decimals);
        exact_text(bits, expected);
        if (std::memcmp(written, expected, width) != 0) report(tally, "written", bits, written, expected);
        if (expected[0] == '*') {
            ++asterisks;
            continue;
        }
        ++shown;
        // The read back depends on the text alone; runs of equal texts (all
        // the tiny values that show 0.00000, say) need one read.
        if (previous_ok && std::memcmp(previous, written, width) == 0) continue;
        float read_back;
        char again[width];
        if (!records::read_decimal(std::string_view(written, width), decimals, read_back)) {
            report(tally, "no number on reading back", bits, written, written);
            previous_ok = false;
            continue;
        }
        records::write_decimal(again, read_back, width, decimals);
        previous_ok = std::memcmp(again, written, width) == 0;
        if (!previous_ok) report(tally, "written again", bits, again, written);
        std::memcpy(previous, written, width);
    }
    tally.shown += shown;
    tally.asterisks += asterisks;
}

}  // namespace

int main() {
    const auto start = std::chrono::steady_clock::now();
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    // Many more ranges than threads, so that threads with the costly middle
    // exponents do not hold up the others.
    constexpr std::uint64_t total = 2 * half;
    constexpr std::uint64_t ranges = 2 * first_too_wide * 16;
    std::atomic<std::uint64_t> next{0};
    Tally tally;
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (std::uint64_t r; (r = next.fetch_add(1)) < ranges;)
                check_range(r * (total / ranges), (r + 1) * (total / ranges), tally);
        });
    for (auto& thread : pool) thread.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("%" PRIu64 " values shown, %" PRIu64 " as asterisks, %" PRIu64 " faults; %u threads, %.1f s\n",
                tally.shown.load(), tally.asterisks.load(), tally.faults.load(), threads, seconds);
    return tally.faults.load() == 0 ? 0 : 1;
}
