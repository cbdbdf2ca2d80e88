/*
 * Converts between the 128-byte tape header and the Header fields, and between the 17-byte name
 * field and UTF-8 text. read_header decodes the name and keeps the raw bytes in `original`.
 * make_header rebuilds the bytes from the fields, copying from `original` every region no field
 * covers, and also the name bytes when they still decode to the same name, so an unedited header
 * comes back byte for byte. encode_name prefers the set's codes and falls back to UTF-8 cut at a
 * character boundary.
 */
#include "tape/header.h"

#include <algorithm>
#include <optional>

#include "charset/chr_table.h"

#include "charset/utf8.h"
#include "mz80/hex_text.h"

namespace quenlo {

namespace {

// A continuation byte has the bit pattern 10xxxxxx.
bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the UTF-8 sequence a lead byte announces; 0 for a byte that
// cannot start one.
std::size_t utf8_sequence_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

std::pair<std::uint8_t, std::uint8_t> header_load_address(
    int FileType, std::string_view LoadAddH, std::string_view LoadAddL) {
    // Every BASIC image loads at 0x4806, whatever the address fields show.
    if (FileType == 2) return {0x06, 0x48};
    return {hex_byte(LoadAddH), hex_byte(LoadAddL)};
}

namespace {

constexpr std::size_t kMaxNameBytes = kNameFieldSize - 1;

// The length of `name` cut to at most `limit` bytes at a whole UTF-8
// character; bytes that are not UTF-8 are cut where they stand.
std::size_t utf8_cut(std::string_view name, std::size_t limit) {
    if (name.size() <= limit) return name.size();
    const std::size_t cut = limit;
    // Step back to the start of a character that would be split by the cut.
    std::size_t start = cut;
    // Looks back at most three bytes, since a UTF-8 sequence is at most four long. Example with a
    // limit of 16: 15 ASCII bytes and then a 3-byte character at 15..17. The loop steps from 16
    // back to 15, where the lead byte announces 3 bytes. That is more than 16 - 15 = 1, so the
    // result is 15.
    while (start > 0 && cut - start < 3 && is_continuation(static_cast<unsigned char>(name[start]))) {
        --start;
    }
    const auto lead = static_cast<unsigned char>(name[start]);
    const std::size_t length = utf8_sequence_length(lead);
    // When name[cut] is not a continuation byte, start equals cut and the cut already falls
    // between characters.
    return (start < cut && length > cut - start) ? start : cut;
}

// The name as MZ80 codes, when every character has one in the set.
std::optional<Bytes> name_codes(std::string_view name, CharSet set) {
    std::string text(name);
    if (set == CharSet::Japanese) {
        for (char& c : text) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        }
    }
    Bytes codes;
    // A true result from chr_encode_checked drops the codes, so encode_name falls back to the
    // name's UTF-8 bytes.
    if (chr_encode_checked(text, codes, set)) return std::nullopt;
    return codes;
}

}  // namespace

Bytes encode_name(std::string_view name, CharSet set) {
    // One code is one byte, so the codes are cut anywhere.
    std::optional<Bytes> codes = name_codes(name, set);
    Bytes field = codes ? codes->substr(0, kMaxNameBytes)
                        : Bytes(name.substr(0, utf8_cut(name, kMaxNameBytes)));
    // Example: "ABC" gives 3 bytes, 0x0D, then 12 zeros up to offset 16, then the final 0x0D: 17
    // bytes. A name of exactly 16 bytes gets only the final 0x0D.
    if (field.size() < kMaxNameBytes) {
        field += '\r';
        field.append(kMaxNameBytes - field.size(), '\0');
    }
    field += '\r';
    return field;
}

std::string decode_name(std::span<const std::uint8_t> field17, CharSet set) {
    // Offset 16 holds the closing 0x0D, so only the first 16 bytes can carry the name.
    std::span<const std::uint8_t> bytes = field17.first(std::min<std::size_t>(16, field17.size()));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == 0x0D) {
            bytes = bytes.first(i);
            break;
        }
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    bool valid = true;
    bool multi_byte = false;
    for (std::size_t i = 0; i < text.size() && valid;) {
        const Decoded d = utf8_decode(text.substr(i));
        valid = d.valid;
        multi_byte = multi_byte || d.length > 1;
        i += d.length;
    }
    // A name of single-byte characters only is valid UTF-8 too, but it is read through the set
    // like any MZ80 name.
    if (valid && multi_byte) return std::string(text);
    std::string name;
    for (std::uint8_t b : bytes) {
        const std::string_view character = chr(b, set);
        if (!character.empty()) {
            name += character;
            continue;
        }
        char buffer[4];
        name.append(buffer, utf8_encode(b, buffer));
    }
    return name;
}

Bytes make_header(const Header& header, CharSet set) {
    // Only a full 128-byte original is used; otherwise the reserved and comment areas are written
    // as zeros.
    const bool kept = header.original.size() == kHeaderSize;
    auto original = [&](std::size_t at, std::size_t n) {
        return kept ? header.original.substr(at, n) : Bytes(n, '\0');
    };
    // Read only when `kept` holds, thanks to the short-circuit below, so the empty-original case
    // never reaches this pointer.
    const auto* name_field = reinterpret_cast<const std::uint8_t*>(header.original.data()) + 0x01;
    const bool same_name =
        kept && decode_name(std::span(name_field, kNameFieldSize), set) == header.name;
    Bytes out;
    out.reserve(kHeaderSize);
    // Layout: 0x00 type, 0x01 name (17 bytes), 0x12 length, 0x14 load and execution addresses,
    // 0x18 reserved (8 bytes), 0x20 joypad rows, then the original's bytes from 0x30. The result
    // is 128 bytes only if the rows fill 0x20 up to 0x30.
    out += static_cast<char>(header.FileType & 0xFF);
    out += same_name ? original(0x01, kNameFieldSize) : encode_name(header.name, set);
    out += static_cast<char>(header.length & 0xFF);
    out += static_cast<char>(header.length >> 8);
    out += static_cast<char>(header.LoadH);
    out += static_cast<char>(header.LoadL);
    out += static_cast<char>(header.ExeH);
    out += static_cast<char>(header.ExeL);
    out += original(0x18, 8);
    for (const JoyPadRow& row : header.joypad) out += static_cast<char>(joypad_byte(row));
    out += original(0x30, kHeaderSize - 0x30);
    return out;
}

std::optional<Header> read_header(std::span<const std::uint8_t> bytes, CharSet set) {
    if (bytes.size() < kHeaderSize) return std::nullopt;
    Header h;
    h.FileType = bytes[0x00];
    h.name = decode_name(bytes.subspan(0x01, kNameFieldSize), set);
    // Low byte first: 0x34 at 0x12 and 0x12 at 0x13 give a length of 0x1234.
    h.length = static_cast<std::uint16_t>(bytes[0x12] | (bytes[0x13] << 8));
    h.LoadH = bytes[0x14];
    h.LoadL = bytes[0x15];
    h.ExeH = bytes[0x16];
    h.ExeL = bytes[0x17];
    for (std::size_t r = 0; r < h.joypad.size(); ++r) h.joypad[r] = joypad_row(bytes[0x20 + r]);
    // Bytes past the first 128 are not kept.
    h.original.assign(reinterpret_cast<const char*>(bytes.data()), kHeaderSize);
    return h;
}

bool looks_like_tape(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kHeaderSize || (bytes[0] != 1 && bytes[0] != 2)) return false;
    const auto name = bytes.subspan(0x01, kNameFieldSize);
    return std::find(name.begin(), name.end(), std::uint8_t{0x0D}) != name.end();
}

}  // namespace quenlo
