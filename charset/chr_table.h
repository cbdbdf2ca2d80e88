#pragma once
// The MZ80 character code table: every code's text in the listing, and the
// encoder that turns listing text back into code bytes.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "charset/charset.h"
#include "charset/result.h"

namespace quenlo {

using ChrTable = std::array<std::string, 256>;

// Texts of the four blocks of codes that are not plain ASCII or kana; each
// gives the empty string for a code outside its block.
std::string tokushu(int code);  // 0x11..0x16, special symbols
std::string emoji(int code);    // 0x5E..0x6F, symbols
std::string kanji(int code);    // 0x70..0x7F, kanji and symbols
std::string kigou(int code);    // 0xC1..0xFF, graphic symbols

// The whole table, filled as the main window fills its `chr`; the set's
// table. Without a set, the Japanese one.
ChrTable make_chr_table();
ChrTable make_chr_table(CharSet set);

// The text of one code (UTF-8), empty where the code has none or is out of range.
std::string_view chr(int code);
std::string_view chr(int code, CharSet set);

// Listing text to code bytes: one left-to-right pass, taking at each position
// the longest table text that starts there; a produced byte never joins a
// later match. Text matching no entry stays as its UTF-8 bytes.
Bytes chr_encode(std::string_view text);
Bytes chr_encode(std::string_view text, CharSet set);

// A character that has no faithful MZ80 code: no table entry matches it, so it
// would be stored as its own bytes and read back as something else or nothing.
struct Unencodable {
    std::size_t offset;      // byte offset in the text
    std::string character;   // the character, UTF-8
};

// chr_encode that appends to `out` and stops at the first character that no
// table entry matches (controls, ^ ` { | } ~ DEL, lower-case letters, 本 ...).
std::optional<Unencodable> chr_encode_checked(std::string_view text, Bytes& out);
std::optional<Unencodable> chr_encode_checked(std::string_view text, Bytes& out, CharSet set);

}  // namespace quenlo
