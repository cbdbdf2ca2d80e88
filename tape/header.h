#pragma once
// The 128-byte tape header. Numbers are little-endian: the header keeps the
// load address low byte first (LoadH at 0x14, LoadL at 0x15).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "charset/result.h"
#include "settings/joypad.h"

namespace quenlo {

inline constexpr std::size_t kHeaderSize = 128;
inline constexpr std::size_t kNameFieldSize = 17;

struct Header {
    int FileType = 2;          // 0 binary, 1 machine code, 2 BASIC
    std::string name;          // UTF-8
    std::uint16_t length = 0;  // body length field
    std::uint8_t LoadH = 0;    // load address, low byte
    std::uint8_t LoadL = 0;    // load address, high byte
    std::uint8_t ExeH = 0;     // execution address, low byte
    std::uint8_t ExeL = 0;     // execution address, high byte
    JoyPad joypad{};
    friend bool operator==(const Header&, const Header&) = default;
};

// The load address a header gets: 0x4806 (06, 48) for a BASIC document,
// otherwise the low 8 bits of the hex values of the two address field texts.
// Returns {LoadH, LoadL}.
std::pair<std::uint8_t, std::uint8_t> header_load_address(
    int FileType, std::string_view LoadAddH, std::string_view LoadAddL);

// The name field: the name cut at the last whole UTF-8 character within 15
// bytes, 0x0D, 0x00 up to offset 16, 0x0D.
Bytes encode_name(std::string_view name);
// The first 16 bytes of the field up to the first 0x0D: as UTF-8 when they are
// valid UTF-8 holding at least one multi-byte character, else one character
// per byte (0xC1 → U+00C1).
std::string decode_name(std::span<const std::uint8_t> field17);

// 128 bytes from the header's fields (length taken as given, mod 65536).
Bytes make_header(const Header& header);

// The header at the start of `bytes`; nullopt when fewer than 128 bytes remain.
// Any type byte is returned as read: the reader decides what above 2 means.
std::optional<Header> read_header(std::span<const std::uint8_t> bytes);

// Whether `bytes` begin with the header of a machine-code or BASIC record: a
// whole header, file type 1 or 2, and a name field that holds the 0x0D that
// ends every name. No text file starts that way, whatever it is called.
bool looks_like_tape(std::span<const std::uint8_t> bytes);

}  // namespace quenlo
