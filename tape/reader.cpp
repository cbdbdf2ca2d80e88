#include "tape/reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>

namespace quenlo {

namespace {

// Every byte value as a one-character string, for views of the ASCII codes.
constexpr std::array<char, 256> kAllBytes = [] {
    std::array<char, 256> a{};
    for (int i = 0; i < 256; ++i) a[i] = static_cast<char>(i);
    return a;
}();

constexpr std::string_view kPi = "\u03C0";

// A table entry in a fixed slot, so that copying one is a fixed 16-byte move;
// the output is written ahead of its end and cut back.
struct Slot {
    char bytes[16] = {};
    std::uint8_t size = 0;
};

// What each byte shows in the listing, once for the code of a statement and
// once for the text of strings, comments and DATA lists.
struct DetokeniseTables {
    std::array<Slot, 256> code{};
    std::array<Slot, 256> text{};
    bool all_fit = true;  // false when a keyword text is longer than a slot

    DetokeniseTables(const KeywordTable& cmd, CharSet set) {
        std::array<std::string_view, 256> code_text{};
        std::array<std::string_view, 256> inside_text{};
        for (int b = 0x20; b <= 0x5D; ++b) code_text[b] = std::string_view(&kAllBytes[b], 1);
        code_text[0x0D] = std::string_view(&kAllBytes[0x0D], 1);
        for (int b = 0x80; b <= 0xFE; ++b) code_text[b] = cmd[b - 0x80];
        // Real tapes hold the constant π in code as 0xFF, which is no token.
        code_text[0xFF] = kPi;
        for (int b = 0; b < 256; ++b) inside_text[b] = chr(b, set);
        // The two codes without a character show as a space inside text.
        inside_text[0x80] = std::string_view(&kAllBytes[0x20], 1);
        inside_text[0xC0] = std::string_view(&kAllBytes[0x20], 1);
        for (int b = 0; b < 256; ++b) {
            fill(code[b], code_text[b]);
            fill(text[b], inside_text[b]);
        }
    }

    // Whether every entry fits its slot; otherwise the slow path is taken.
    bool fits() const { return all_fit; }
    // The most bytes one input byte shows as.
    std::size_t widest() const { return widest_; }

private:
    void fill(Slot& slot, std::string_view s) {
        widest_ = std::max(widest_, s.size());
        if (s.size() > sizeof slot.bytes) {
            all_fit = false;
            return;
        }
        std::copy(s.begin(), s.end(), slot.bytes);
        slot.size = static_cast<std::uint8_t>(s.size());
    }

    std::size_t widest_ = 0;
};

// The tables of the machine's keyword table are built once; another table
// gets its own.
const DetokeniseTables& tables_for(const KeywordTable& cmd, CharSet set,
                                   std::optional<DetokeniseTables>& own) {
    static const DetokeniseTables japanese(keyword_table(), CharSet::Japanese);
    static const DetokeniseTables european(keyword_table(), CharSet::European);
    if (is_keyword_table(cmd)) return set == CharSet::European ? european : japanese;
    return own.emplace(cmd, set);
}

constexpr std::uint8_t kRemToken = 0x80;
constexpr std::uint8_t kDataToken = 0x81;
constexpr std::uint8_t kQuote = 0x22;
constexpr std::uint8_t kColon = 0x3A;
constexpr std::uint8_t kReturn = 0x0D;

// Writes the slots of one record's bytes to `out`, which has room for 16
// bytes per input byte; returns the end of what was written.
char* detokenise_fast(std::span<const std::uint8_t> record, const DetokeniseTables& t, char* out) {
    const std::uint8_t* p = record.data();
    const std::uint8_t* const end = p + record.size();
    auto put = [&out](const Slot& slot) {
        std::memcpy(out, slot.bytes, sizeof slot.bytes);
        out += slot.size;
    };
    // Each inner loop runs to the byte that closes its part, or to the end of
    // the record: nothing carries over to the next record.
    while (p < end) {
        const std::uint8_t b = *p++;
        put(t.code[b]);
        if (b == kQuote) {
            while (p < end) {
                const std::uint8_t c = *p++;
                put(t.text[c]);
                if (c == kQuote) break;
            }
        } else if (b == kRemToken) {
            // A comment runs up to and including the first colon or CR.
            while (p < end) {
                const std::uint8_t c = *p++;
                put(t.text[c]);
                if (c == kColon || c == kReturn) break;
            }
        } else if (b == kDataToken) {
            // A DATA list holds characters, not tokens, up to and including
            // the first colon outside double quotes, or a CR, as a comment.
            bool quoted = false;
            while (p < end) {
                const std::uint8_t c = *p++;
                put(t.text[c]);
                if (c == kQuote) quoted = !quoted;
                else if ((c == kColon && !quoted) || c == kReturn) break;
            }
        }
    }
    return out;
}

// The same reading for a keyword table whose texts do not fit the slots.
void detokenise_slow(std::span<const std::uint8_t> record, const KeywordTable& cmd,
                     CharSet set, std::string& out) {
    enum class Part { Code, String, Comment, Data, DataString };
    Part part = Part::Code;
    for (std::uint8_t b : record) {
        if (part == Part::Code) {
            if (b >= 0x80 && b <= 0xFE) out += cmd[b - 0x80];
            else if (b == 0xFF) out += kPi;
            else if ((b >= 0x20 && b <= 0x5D) || b == kReturn) out += static_cast<char>(b);
            if (b == kQuote) part = Part::String;
            else if (b == kRemToken) part = Part::Comment;
            else if (b == kDataToken) part = Part::Data;
            continue;
        }
        out += (b == 0x80 || b == 0xC0) ? std::string_view(" ") : chr(b, set);
        if (part == Part::String && b == kQuote) part = Part::Code;
        else if (part == Part::Comment && (b == kColon || b == kReturn)) part = Part::Code;
        else if (part == Part::Data && b == kQuote) part = Part::DataString;
        else if (part == Part::Data && b == kColon) part = Part::Code;
        else if (part == Part::DataString && b == kQuote) part = Part::Data;
        else if ((part == Part::Data || part == Part::DataString) && b == kReturn) part = Part::Code;
    }
}

// One record's text appended to `out`, writing ahead in slots where they fit.
void detokenise(std::span<const std::uint8_t> record, const DetokeniseTables& t,
                const KeywordTable& cmd, CharSet set, std::string& out) {
    if (!t.fits()) {
        detokenise_slow(record, cmd, set, out);
        return;
    }
    const std::size_t old = out.size();
    out.resize(old + record.size() * t.widest() + sizeof(Slot::bytes));
    char* end = detokenise_fast(record, t, out.data() + old);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

void append_hex4(std::string& out, unsigned value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const char digits[4] = {kHex[(value >> 12) & 0xF], kHex[(value >> 8) & 0xF],
                            kHex[(value >> 4) & 0xF], kHex[value & 0xF]};
    out.append(digits, 4);
}

unsigned le16(std::span<const std::uint8_t> file, std::size_t pos) {
    return file[pos] | (file[pos + 1] << 8);
}

// The length a line record takes in the file: one shorter than 4 still holds
// its line number and no text.
std::size_t record_size(std::span<const std::uint8_t> records, std::size_t pos) {
    return std::max<std::size_t>(le16(records, pos), 4);
}

// The lines of whole line records, each its number, a space and its text,
// written ahead in slots into a small buffer that is appended to the listing
// whenever it fills up. A record too long for the buffer is written straight
// into the listing.
constexpr std::size_t kScratchSize = 16 * 1024;

void list_records(std::span<const std::uint8_t> records, const DetokeniseTables& t,
                  const KeywordTable& cmd, CharSet set, std::string& listing) {
    if (!t.fits()) {
        for (std::size_t pos = 0; pos < records.size(); pos += record_size(records, pos)) {
            listing += std::to_string(le16(records, pos + 2));
            listing += ' ';
            detokenise_slow(records.subspan(pos + 4, record_size(records, pos) - 4), cmd, set,
                            listing);
        }
        return;
    }
    char scratch[kScratchSize];
    char* out = scratch;
    // Room for a line number, its space and one slot written in full.
    const std::size_t extra = 6 + sizeof(Slot::bytes);
    for (std::size_t pos = 0; pos < records.size();) {
        const std::size_t size = record_size(records, pos);
        const std::size_t room = (size - 4) * t.widest() + extra;
        if (room > static_cast<std::size_t>(scratch + kScratchSize - out)) {
            listing.append(scratch, out);
            out = scratch;
        }
        if (room > kScratchSize) {
            listing += std::to_string(le16(records, pos + 2));
            listing += ' ';
            detokenise(records.subspan(pos + 4, size - 4), t, cmd, set, listing);
        } else {
            out = std::to_chars(out, out + 5, le16(records, pos + 2)).ptr;
            *out++ = ' ';
            out = detokenise_fast(records.subspan(pos + 4, size - 4), t, out);
        }
        pos += size;
    }
    listing.append(scratch, out);
}

// The line records of a BASIC body from `pos` to its end marker. Returns the
// position after the marker, or sets the warning where the file ends first.
std::size_t read_basic_body(std::span<const std::uint8_t> file, std::size_t pos,
                            const DetokeniseTables& t, const KeywordTable& cmd, CharSet set,
                            TapeRead& read) {
    // Find the whole records first, then list them in one go.
    std::size_t end = pos;
    std::size_t next = file.size();
    for (;;) {
        const std::size_t left = file.size() - end;
        if (left < 2) {
            read.warning = Error{.kind = ErrorKind::EndsBeforeEndMarker, .byte = end};
            break;
        }
        if (le16(file, end) == 0) {
            next = end + 2;
            break;
        }
        if (left < record_size(file, end)) {
            read.warning = Error{.kind = ErrorKind::EndsInsideLineRecord, .byte = end};
            break;
        }
        end += record_size(file, end);
    }
    list_records(file.subspan(pos, end - pos), t, cmd, set, read.listing);
    return next;
}

}  // namespace

void detokenise_line(std::span<const std::uint8_t> text, const KeywordTable& cmd,
                     std::string& out, CharSet set) {
    std::optional<DetokeniseTables> own;
    detokenise(text, tables_for(cmd, set, own), cmd, set, out);
}

std::string hex_listing(std::span<const std::uint8_t> body, std::uint16_t load) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(4 + body.size() * 3 + body.size() / 16 * 5);
    unsigned address = load;
    append_hex4(out, address);
    std::size_t k = 0;
    for (std::uint8_t b : body) {
        if (k == 16) {
            address = (address + 16) & 0xFFFF;
            out += '\r';
            append_hex4(out, address);
            k = 0;
        }
        const char byte[3] = {' ', kHex[b >> 4], kHex[b & 0xF]};
        out.append(byte, 3);
        ++k;
    }
    return out;
}

Result<TapeRead> read_tape(std::span<const std::uint8_t> file, const KeywordTable& cmd,
                           CharSet set) {
    std::optional<DetokeniseTables> own;
    const DetokeniseTables& tables = tables_for(cmd, set, own);
    TapeRead read;
    std::size_t pos = 0;
    while (pos < file.size()) {
        // Too few bytes for a header after a whole record: padding an archive
        // added (0x1A), not a record.
        if (!read.headers.empty() && file.size() - pos < kHeaderSize) {
            read.trailing_bytes = file.size() - pos;
            read.warning = Error{.kind = ErrorKind::TrailingBytes, .byte = pos, .number = read.trailing_bytes};
            break;
        }
        // The type byte comes first: above 2 the open is abandoned before
        // anything else of the header is read.
        if (file[pos] > 2) {
            read.replace_listing = false;
            read.warning = Error{.kind = ErrorKind::NotRecordType,
                                 .record = static_cast<int>(read.headers.size() + 1),
                                 .number = file[pos]};
            break;
        }
        const std::optional<Header> header = read_header(file.subspan(pos), set);
        if (!header) return Error{.kind = ErrorKind::NotTapeImage};
        read.headers.push_back(*header);
        pos += kHeaderSize;
        if (header->FileType == 2) {
            // A listing is about one and a half times the size of its body.
            if (read.listing.empty()) read.listing.reserve(file.size() * 2);
            pos = read_basic_body(file, pos, tables, cmd, set, read);
            continue;
        }
        // Any other body runs to the end of the file and ends the reading;
        // its hex listing replaces whatever lines were read before.
        const auto body = file.subspan(pos);
        read.BinDATA = Bytes(body.begin(), body.end());
        read.listing = hex_listing(body, static_cast<std::uint16_t>(header->LoadL * 256 + header->LoadH));
        break;
    }
    return read;
}

}  // namespace quenlo
