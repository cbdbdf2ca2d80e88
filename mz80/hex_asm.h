#pragma once
// The machine-code tool: hex listing assembly and the checksum listing.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "charset/result.h"

namespace quenlo {

// The last four characters of "000" + the upper-case hex digits of n.
std::string Hex4(long long n);

struct Assembly {
    enum class Outcome { Done, Empty, ByteTooLarge };
    Outcome outcome = Outcome::Done;
    // The message box text, CR between its lines, exactly as the tool shows it.
    std::string message;
    // Texts for LoadAddH (low byte) and LoadAddL (high byte): set on Done and
    // on ByteTooLarge, from the first line that has an address.
    std::optional<std::string> LoadAddH, LoadAddL;
    // ByteTooLarge: the 1-based line of the listing holding the field (CR,
    // LF and CR LF each end one line).
    int line = 0;
    // ByteTooLarge: the address of that line and the field, as typed.
    std::string address, field;
    Bytes BinDATA;        // Done only
    std::string listing;  // Done only: the written-back listing, CR line ends
};

// "機械語作成": the listing's bytes, the line sums written back.
Assembly assemble_hex(std::string_view listing);

// Start address of the checksum listing: 256 × hex value of LoadAddL + hex
// value of LoadAddH, both taken whole.
long long checksum_start(std::string_view LoadAddH, std::string_view LoadAddL);

// "チェックサム": one line per block of 128 bytes, CR after each full block.
std::string checksum_listing(std::span<const std::uint8_t> data, long long start);

}  // namespace quenlo
