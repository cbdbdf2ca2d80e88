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

namespace {

// By matrix row PA (strobe line), then bit PB (data bit). G1..G25 are the
// keys of the graphic block on the right, in reading order.
constexpr std::array<std::array<std::string_view, 8>, 10> kKeyNames{{
    {"1", "3", "5", "7", "9", "\u2212", "G2", "G4"},
    {"2", "4", "6", "8", "0", "G1", "G3", "G5"},
    {"Q", "E", "T", "U", "O", "=", "G7", "G9"},
    {"W", "R", "Y", "I", "P", "G6", "G8", "G10"},
    {"A", "D", "G", "J", "L", "\u00A3", "G12", "G14"},
    {"S", "F", "H", "K", ";", "G11", "G13", "G15"},
    {"Z", "C", "B", "M", ".", "SML/CAP", "G17", "G19"},
    {"X", "V", "N", ",", "/", "G16", "G18", "G20"},
    {"SHIFT L", "INST/DEL", "", "CSR \u2192\u2190", "CR", "SHIFT R", "G22", "G24"},
    {"CLR/HOME", "SPACE", "CSR \u2193\u2191", "BREAK", "", "G21", "G23", "G25"},
}};

}  // namespace

std::string_view key_name(int PA, int PB) {
    if (!is_matrix_key(PA, PB)) return {};
    return kKeyNames[static_cast<std::size_t>(PA)][static_cast<std::size_t>(PB)];
}

}  // namespace quenlo
