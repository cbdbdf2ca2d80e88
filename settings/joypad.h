#pragma once
// The JoyPad assignment that travels in every tape header, and the numeric
// reading of the decimal texts that hold it.
#include <array>
#include <cstdint>
#include <string_view>

namespace quenlo {

// Numeric value of decimal text: its leading decimal number, 0 when it has
// none ("14pt" → 14, "abc" → 0, "" → 0). Saturates instead of overflowing.
long long decimal_value(std::string_view text);

// One JoyPad button: in use, and the MZ80 key (matrix row PA, bit PB).
struct JoyPadRow {
    bool USE = false;
    int PA = 0;
    int PB = 0;
    friend bool operator==(const JoyPadRow&, const JoyPadRow&) = default;
};
using JoyPad = std::array<JoyPadRow, 16>;

// The header byte of a row: used × 128 + PB × 16 + PA, kept to 8 bits.
std::uint8_t joypad_byte(const JoyPadRow& row);
// A header byte split back: bit 7 used, bits 6..4 PB, bits 3..0 PA.
JoyPadRow joypad_row(std::uint8_t byte);

// Key picture index PA × 10 + PB; whether the matrix has a key there
// (every row 0..9 and bit 0..7, except row 8 bit 2 and row 9 bit 4).
inline int key_picture_index(int PA, int PB) { return PA * 10 + PB; }
bool is_matrix_key(int PA, int PB);

// The legend of the MZ80 key at matrix row PA, bit PB ("Q", "SHIFT L",
// "G12" for the graphic block's twelfth key); empty where the matrix has no key.
std::string_view key_name(int PA, int PB);

}  // namespace quenlo
