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

#include "charset/charset.h"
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
    // The 128 bytes the header was read from; empty for a new one. Writing
    // keeps from them what no field edits (the reserved bytes, the comment
    // area after the JoyPad bytes) and the name's bytes while the name is
    // unchanged, so that a tape saved without an edit is the same file.
    Bytes original;
    friend bool operator==(const Header&, const Header&) = default;
};

// The load address a header gets: 0x4806 (06, 48) for a BASIC document,
// otherwise the low 8 bits of the hex values of the two address field texts.
// Returns {LoadH, LoadL}.
std::pair<std::uint8_t, std::uint8_t> header_load_address(
    int FileType, std::string_view LoadAddH, std::string_view LoadAddL);

// The name field: the name as MZ80 codes of the set when every character has
// one (letters made upper case under the Japanese set, whose machine shows
// codes 61..7A as symbols), else as its UTF-8 bytes; at most 16 bytes, cut at
// a whole character; then 0x0D and 0x00 up to offset 16 when shorter, and a
// 0x0D at offset 16.
Bytes encode_name(std::string_view name, CharSet set = CharSet::Japanese);
// The first 16 bytes of the field up to the first 0x0D: as UTF-8 when they are
// valid UTF-8 holding at least one multi-byte character (names written by
// earlier versions), else MZ80 text of the set, a code without a character
// as the one whose code point is the byte.
std::string decode_name(std::span<const std::uint8_t> field17, CharSet set = CharSet::Japanese);

// 128 bytes from the header's fields (length taken as given, mod 65536), the
// name in the set; with `original` bytes, those no field edits come from them.
Bytes make_header(const Header& header, CharSet set = CharSet::Japanese);

// The header at the start of `bytes`, its name read in the set, its bytes kept
// as `original`; nullopt when fewer than 128 bytes remain. Any type byte is
// returned as read: the reader decides what above 2 means.
std::optional<Header> read_header(std::span<const std::uint8_t> bytes,
                                  CharSet set = CharSet::Japanese);

// Whether `bytes` begin with the header of a machine-code or BASIC record: a
// whole header, file type 1 or 2, and a name field that holds the 0x0D that
// ends every name. No text file starts that way, whatever it is called.
bool looks_like_tape(std::span<const std::uint8_t> bytes);

}  // namespace quenlo
