#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace quenlo {

// Reading of hex text: the leading hex digits, either case, make the value;
// reading stops at the first other character; no leading hex digit gives 0.
// Values too large for 64 bits saturate at UINT64_MAX.
std::uint64_t hex_value(std::string_view text);

// Low 8 bits of hex_value: what an address field stores ("1FF" → 0xFF).
inline std::uint8_t hex_byte(std::string_view text) {
    return static_cast<std::uint8_t>(hex_value(text) & 0xFF);
}

// Upper-case hex digits without leading zeros ("0", "6", "48").
std::string hex_digits(unsigned value);

}  // namespace quenlo
