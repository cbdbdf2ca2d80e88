#pragma once
// The tape reader: records of a tape image to a listing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "charset/chr_table.h"
#include "charset/result.h"
#include "tape/header.h"
#include "tape/keywords.h"

namespace quenlo {

// What reading a tape image leaves behind.
struct TapeRead {
    // Every header applied, in file order. The document state, the name, the
    // address fields and the JoyPad rows end as the last one set them.
    std::vector<Header> headers;
    // False when a record of type above 2 abandoned the open: the listing and
    // the windows stay as they were (earlier headers still apply), and
    // `warning` names the record and its type; `listing` holds the lines of
    // the records before it, for a caller that shows them all the same.
    bool replace_listing = true;
    std::string listing;           // UTF-8, every line ended by CR (U+000D)
    std::optional<Bytes> BinDATA;  // set only by a record that is not BASIC
    // The file ended inside a header or a line record, or a record of type
    // above 2 stopped the reading: what was read before stands, and this says
    // where and why it stopped.
    std::optional<Error> warning;
    // Bytes after the last whole record too few for a header (a pad byte
    // 0x1A, a cut header): left out, with `warning` saying so; the listing
    // stands complete.
    std::size_t trailing_bytes = 0;
};

// Reads a whole file image. A non-empty file that ends before its first header
// is complete is an error (nothing applies); an empty file gives an empty
// listing. Never reads past the end of `file`.
// Strings, comments, DATA lists and the names read in the character set `set`.
Result<TapeRead> read_tape(std::span<const std::uint8_t> file, const KeywordTable& cmd,
                           CharSet set = CharSet::Japanese);

// The text of one line record (the bytes after the line number, its closing
// 0x0D included) appended to `out`. Strings, comments and DATA lists end at
// the end of the record if nothing closed them before.
void detokenise_line(std::span<const std::uint8_t> text, const KeywordTable& cmd,
                     std::string& out, CharSet set = CharSet::Japanese);

// A body that is not BASIC as a hex listing: "1200 3E 01 ..." with 16 bytes to
// a line, CR between lines and none after the last; the bare address when empty.
std::string hex_listing(std::span<const std::uint8_t> body, std::uint16_t load);

}  // namespace quenlo
