/*
 * Converts hex text to 64-bit numbers and unsigned numbers back to upper-case hex text, four bits
 * per digit.
 */
#include "mz80/hex_text.h"

#include <limits>

namespace quenlo {

namespace {

int hex_digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::uint64_t hex_value(std::string_view text) {
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t value = 0;
    for (char c : text) {
        const int digit = hex_digit_value(c);
        if (digit < 0) break;
        // One more shift would lose bits, so seventeen F digits return kMax at the seventeenth;
        // leading zeros keep value small and never reach this test.
        if (value > (kMax >> 4)) return kMax;
        value = (value << 4) | static_cast<std::uint64_t>(digit);
    }
    return value;
}

std::string hex_digits(unsigned value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    char buffer[2 * sizeof(unsigned)];
    std::size_t n = sizeof buffer;
    // The buffer is filled from its end, and the do loop writes one digit even for zero, giving
    // "0".
    do {
        buffer[--n] = kDigits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    return std::string(buffer + n, sizeof buffer - n);
}

}  // namespace quenlo
