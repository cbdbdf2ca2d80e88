#include "settings/joypad.h"

#include <limits>

namespace quenlo {

long long decimal_value(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    constexpr long long kMax = std::numeric_limits<long long>::max();
    constexpr long long kMin = std::numeric_limits<long long>::min();
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        // Accumulate towards the sign so that the most negative value fits.
        if (negative) {
            if (value < (kMin + digit) / 10) return kMin;
            value = value * 10 - digit;
        } else {
            if (value > (kMax - digit) / 10) return kMax;
            value = value * 10 + digit;
        }
    }
    return value;
}

std::uint8_t joypad_byte(const JoyPadRow& row) {
    const int sum = (row.USE ? 128 : 0) + row.PB * 16 + row.PA;
    return static_cast<std::uint8_t>(sum & 0xFF);
}

JoyPadRow joypad_row(std::uint8_t byte) {
    return JoyPadRow{(byte & 0x80) != 0, byte & 0x0F, (byte >> 4) & 0x07};
}

bool is_matrix_key(int PA, int PB) {
    if (PA < 0 || PA > 9 || PB < 0 || PB > 7) return false;
    // The matrix has no key at row 8 bit 2 nor at row 9 bit 4.
    return !(PA == 8 && PB == 2) && !(PA == 9 && PB == 4);
}

}  // namespace quenlo
