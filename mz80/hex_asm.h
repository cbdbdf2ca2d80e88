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
    enum class Outcome {
        Done,
        Empty,
        ByteTooLarge,    // a byte field of hex digits above FF
        NotAByte,        // a byte field that is not one or two hex digits
        BadAddress,      // an address that is not one to four hex digits
        AddressColon,    // "1200: 3E 01", a hex dump's address followed by a colon
        AddressGap,      // the address lies beyond where the line before ends
        AddressOverlap,  // the address lies before where the line before ends
    };
    Outcome outcome = Outcome::Done;
    // The message box text of Done, Empty and ByteTooLarge, CR between its
    // lines, exactly as the tool shows it; empty for the other refusals,
    // which each program words from the fields below.
    std::string message;
    // Texts for LoadAddH (low byte) and LoadAddL (high byte): set on Done and,
    // once the listing's first address has been read, on a refusal.
    std::optional<std::string> LoadAddH, LoadAddL;
    // A refusal: the 1-based line of the listing (CR, LF and CR LF each end
    // one line), the line's address and the refused field as written (in
    // upper case); for a gap or an overlap, the address the line had to have.
    int line = 0;
    std::string address;
    std::string field;
    unsigned expected = 0;
    Bytes BinDATA;        // Done only
    std::string listing;  // Done only: the written-back listing, CR line ends
};

// "機械語作成": the listing's bytes, the line sums written back. A leading
// byte-order mark is ignored. Each line's address must follow on from where
// the line before ends (addresses wrap from FFFF to 0000), and every byte
// field must be one or two hex digits; anything else is refused.
Assembly assemble_hex(std::string_view listing);

// Start address of the checksum listing: 256 × hex value of LoadAddL + hex
// value of LoadAddH, both taken whole.
long long checksum_start(std::string_view LoadAddH, std::string_view LoadAddL);

// "チェックサム": one line per block of 128 bytes, CR after each full block.
std::string checksum_listing(std::span<const std::uint8_t> data, long long start);

}  // namespace quenlo
