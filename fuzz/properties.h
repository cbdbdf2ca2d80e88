#pragma once
// Properties that every input must keep, whatever its bytes. The fuzz targets
// run them on generated inputs and abort on the first broken one; the
// regression test replays the seed corpus and every input a fuzzer once broke
// through the same checks.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "charset/chr_table.h"
#include "charset/error_text.h"
#include "charset/result.h"
#include "mz80/hex_asm.h"
#include "mz80/hex_text.h"
#include "settings/prefs.h"
#include "tape/cassette.h"
#include "tape/cassette_decode.h"
#include "charset/utf8.h"
#include "tape/analysis.h"
#include "tape/header.h"
#include "tape/keywords.h"
#include "tape/reader.h"
#include "tape/renumber.h"
#include "tape/text_io.h"
#include "tape/tokeniser.h"

namespace quenlo::fuzz {

using Input = std::span<const std::uint8_t>;
// Empty when the input keeps every property; otherwise what broke.
using Broken = std::optional<std::string>;

namespace detail {

inline std::string_view as_text(Input in) {
    return {reinterpret_cast<const char*>(in.data()), in.size()};
}

inline Input as_bytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing above U+10FFFF. Written here on its own so that the
// check does not lean on the library's decoder.
inline bool valid_utf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        unsigned cp = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0u) == 0xC0u) {
            n = 2, cp = b & 0x1Fu;
        } else if ((b & 0xF0u) == 0xE0u) {
            n = 3, cp = b & 0x0Fu;
        } else if ((b & 0xF8u) == 0xF0u) {
            n = 4, cp = b & 0x07u;
        } else {
            return false;
        }
        if (i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0u) != 0x80u) return false;
            cp = (cp << 6) | (c & 0x3Fu);
        }
        const unsigned min = n == 2 ? 0x80u : n == 3 ? 0x800u : 0x10000u;
        if (cp < min || cp > 0x10FFFFu || (cp >= 0xD800u && cp <= 0xDFFFu)) return false;
        i += n;
    }
    return true;
}

inline std::string hex_dump(std::string_view s, std::size_t limit = 64) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < s.size() && i < limit; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (i) out += ' ';
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    if (s.size() > limit) out += " ...";
    return out;
}

inline std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (;;) {
        const auto at = s.find(sep, from);
        if (at == std::string_view::npos) {
            parts.push_back(s.substr(from));
            return parts;
        }
        parts.push_back(s.substr(from, at - from));
        from = at + 1;
    }
}

inline std::size_t count_lines(std::string_view listing) {
    // Every CR, LF or CR LF ends a line; text after the last break is a line too.
    std::size_t lines = 1;
    for (std::size_t i = 0; i < listing.size(); ++i) {
        if (listing[i] == '\r') {
            ++lines;
            if (i + 1 < listing.size() && listing[i + 1] == '\n') ++i;
        } else if (listing[i] == '\n') {
            ++lines;
        }
    }
    return lines;
}

inline char ascii_upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Position of `needle` in `hay`, ASCII letters compared without regard to case.
inline std::size_t find_nocase(std::string_view hay, std::string_view needle,
                               std::size_t from = 0) {
    if (needle.empty() || hay.size() < needle.size()) return std::string_view::npos;
    for (std::size_t i = from; i + needle.size() <= hay.size(); ++i) {
        bool same = true;
        for (std::size_t k = 0; k < needle.size() && same; ++k)
            same = ascii_upper(hay[i + k]) == ascii_upper(needle[k]);
        if (same) return i;
    }
    return std::string_view::npos;
}

inline const KeywordTable& keywords() { return keyword_table(); }

// The line records of a body the tokeniser wrote: each at least length, line
// number, one byte of statement and CR, the CR only at its end, then 00 00.
inline Broken check_body_shape(std::string_view body) {
    if (body.size() > kMaxBodySize) return "body longer than 65535 bytes: " + std::to_string(body.size());
    std::size_t pos = 0;
    for (;;) {
        if (pos + 2 > body.size()) return "body ends without the end marker at " + std::to_string(pos);
        const std::size_t length = static_cast<unsigned char>(body[pos]) |
                                   (static_cast<std::size_t>(static_cast<unsigned char>(body[pos + 1])) << 8);
        if (length == 0) {
            if (pos + 2 != body.size()) return "bytes after the end marker at " + std::to_string(pos);
            return std::nullopt;
        }
        // 5 bytes: an empty line record, which a number and its space make.
        if (length < 5) return "line record shorter than 5 bytes at " + std::to_string(pos);
        if (pos + length + 2 > body.size()) return "line record runs past the end marker at " + std::to_string(pos);
        const auto text = body.substr(pos + 4, length - 4);
        if (text.back() != '\r') return "line record not closed by CR at " + std::to_string(pos);
        if (text.find('\r') != text.size() - 1) return "CR inside a line record at " + std::to_string(pos);
        pos += length;
    }
}

inline Result<TapeRead> read_one_record(std::string_view body, CharSet set) {
    auto tape = make_tape(Header{}, body, set);
    if (!tape) return tape.error();
    return read_tape(as_bytes(*tape), keywords(), set);
}

// Where the characters of a line begin, as the library steps through it: a
// byte that starts no well-formed sequence is a character of its own.
inline std::vector<bool> character_starts(std::string_view line) {
    std::vector<bool> starts(line.size() + 1, false);
    for (std::size_t at = 0; at < line.size(); at += utf8_decode(line.substr(at)).length) starts[at] = true;
    starts[line.size()] = true;
    return starts;
}

// The check of a whole listing agrees with saving it (`body`, what make_body
// gave): an error exactly where saving refuses, the first one on the line
// saving names; every problem on a line of the listing, its column inside
// that line.
inline Broken check_agrees_with_saving(std::string_view listing, CharSet set, const Result<Bytes>& body) {
    std::string_view text = listing;
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    const std::vector<TextLine> lines = split_lines(text);
    const std::vector<ListingProblem> problems = check_listing(listing, keywords(), set);
    // The characters of each line, and one place after the last.
    std::vector<long> columns(std::max<std::size_t>(lines.size(), 1), 1);
    for (std::size_t i = 0; i < lines.size() && !problems.empty(); ++i) {
        const std::vector<bool> starts = character_starts(lines[i].text);
        columns[i] = std::count(starts.begin(), starts.end(), true);
    }
    int first_error = 0;
    for (const ListingProblem& p : problems) {
        if (p.line < 1 || static_cast<std::size_t>(p.line) > columns.size())
            return "check: a problem on line " + std::to_string(p.line) + " of " + std::to_string(lines.size());
        if (p.column < 1 || p.column > columns[static_cast<std::size_t>(p.line) - 1])
            return "check: line " + std::to_string(p.line) + ": column " + std::to_string(p.column) + " is past the line";
        if (is_error(p.problem.kind) && first_error == 0) first_error = p.line;
    }
    if (body && first_error != 0)
        return "the check finds an error on line " + std::to_string(first_error) + " where saving succeeds";
    if (!body && first_error == 0)
        return "saving refuses line " + std::to_string(body.error().line) + " where the check finds no error";
    if (!body && body.error().line != first_error)
        return "saving refuses line " + std::to_string(body.error().line) + ", the check's first error is on line " +
               std::to_string(first_error);
    return std::nullopt;
}

}  // namespace detail

// A body the tokeniser wrote reads back, in the set it was written in, to a
// listing that is written as the same bytes again, and that listing reads
// back unchanged.
inline Broken check_body_fixpoint(std::string_view body, CharSet set = CharSet::Japanese) {
    using namespace detail;
    if (auto bad = check_body_shape(body)) return "tokeniser: " + *bad;
    auto first = read_one_record(body, set);
    if (!first) return "the tape of a written body does not read: " + english_message(first.error());
    if (first->warning) return "the tape of a written body reads with a warning: " + english_message(*first->warning);
    if (first->BinDATA || !first->replace_listing || first->headers.size() != 1)
        return "the tape of a written body does not read as one BASIC record";
    const std::string& listing = first->listing;
    if (!valid_utf8(listing)) return "the listing read back is not UTF-8";
    auto again = make_body(listing, keywords(), set);
    if (!again)
        return "the listing read back is refused (line " + std::to_string(again.error().line) +
               ": " + english_message(again.error()) + ")";
    // The rewritten body is the same bytes, so it reads back to the same listing.
    if (*again != body)
        return "writing the listing read back changes the body:\n  was " + hex_dump(body, 200) +
               "\n  now " + hex_dump(*again, 200);
    return std::nullopt;
}

// Listing → body: accepted listings keep the body fixpoint; a refusal names a
// line of the listing and says why; the check of the listing agrees.
inline Broken check_tokeniser(Input in) {
    using namespace detail;
    const auto listing = as_text(in);
    auto body = make_body(listing, keywords());
    if (auto bad = check_agrees_with_saving(listing, CharSet::Japanese, body)) return bad;
    if (!body) {
        const auto& e = body.error();
        if (e.kind == ErrorKind::Other) return "a refusal of no known kind";
        if (e.line < 0 || static_cast<std::size_t>(e.line) > count_lines(listing))
            return "a refusal names line " + std::to_string(e.line) + " of a listing of " +
                   std::to_string(count_lines(listing)) + " lines";
        return std::nullopt;
    }
    return check_body_fixpoint(*body);
}

// Whole tape files: nothing reported that the file does not hold, a machine-code
// body shown in the hex listing that assembles back to it, and a BASIC listing
// that the tokeniser either refuses or writes as a body that keeps its fixpoint.
inline Broken check_tape_reader(Input file) {
    using namespace detail;
    auto read = read_tape(file, keywords());
    const bool short_file = !file.empty() && file.size() < kHeaderSize;
    if (!read) {
        if (!short_file) return "a file of " + std::to_string(file.size()) + " bytes is refused: " + english_message(read.error());
        if (read.error().kind == ErrorKind::Other) return "a refusal of no known kind";
        return std::nullopt;
    }
    // The type byte is read first: one above 2 abandons the open before the
    // rest of the header is missed.
    if (short_file && (file[0] <= 2 || read->replace_listing)) return "a file shorter than one header reads";
    const TapeRead& r = *read;
    if (r.headers.size() * kHeaderSize > file.size())
        return std::to_string(r.headers.size()) + " headers from " + std::to_string(file.size()) + " bytes";
    for (const auto& h : r.headers)
        if (!valid_utf8(h.name)) return "a header name that is not UTF-8";
    if (r.warning && r.warning->kind == ErrorKind::Other) return "a warning of no known kind";
    if (!r.replace_listing) return std::nullopt;
    // No byte shows as more than the longest keyword ("RIGHT$(") or table text.
    if (r.listing.size() > 7 * file.size())
        return "a listing of " + std::to_string(r.listing.size()) + " bytes from " +
               std::to_string(file.size()) + " bytes";
    if (!valid_utf8(r.listing)) return "the listing is not UTF-8";
    if (r.BinDATA) {
        const Bytes& bin = *r.BinDATA;
        if (r.headers.empty()) return "BinDATA without a header";
        if (bin.size() + kHeaderSize > file.size()) return "BinDATA longer than the file holds";
        if (!std::equal(bin.begin(), bin.end(), file.end() - static_cast<std::ptrdiff_t>(bin.size()),
                        [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }))
            return "BinDATA is not the end of the file";
        const Header& last = r.headers.back();
        const auto load = static_cast<std::uint16_t>(last.LoadL * 256 + last.LoadH);
        if (r.listing != hex_listing(as_bytes(bin), load)) return "the listing is not the hex listing of BinDATA";
        const Assembly again = assemble_hex(r.listing);
        if (again.outcome != Assembly::Outcome::Done) return "the hex listing of a tape does not assemble";
        if (again.BinDATA != bin) return "the hex listing of a tape assembles to other bytes";
        return std::nullopt;
    }
    auto body = make_body(r.listing, keywords());
    if (!body) return std::nullopt;  // what the tokeniser refuses is its own business
    return check_body_fixpoint(*body);
}

// Hex listing → bytes: the written-back listing assembles to the same bytes,
// the same listing and the same load address; the line sums add up.
inline Broken check_hex_assembly(Input in) {
    using namespace detail;
    const auto text = as_text(in);
    const Assembly a = assemble_hex(text);
    using Outcome = Assembly::Outcome;
    const bool empty = text.empty() || text == kByteOrderMark;  // a byte-order mark alone is empty too
    if ((a.outcome == Outcome::Empty) != empty) return "Empty is not the answer exactly to an empty listing";
    if (a.outcome == Outcome::ByteTooLarge) {
        if (a.message.rfind("FFより大きい数字があります\r", 0) != 0) return "the message of a byte above FF: " + a.message;
        return std::nullopt;
    }
    if (a.outcome != Outcome::Done) return std::nullopt;
    // Every byte needs a field of its own and a space before it.
    if (a.BinDATA.size() * 2 > text.size()) return "more bytes than the listing can hold";
    unsigned sums = 0;
    for (const auto line : split(a.listing, '\r')) {
        if (line.empty()) continue;
        const auto colon = line.rfind(": ");
        if (colon == std::string_view::npos || line.size() != colon + 4)
            return "a written-back line without its sum: " + std::string(line);
        sums += static_cast<unsigned>(hex_value(line.substr(colon + 2)));
    }
    unsigned total = 0;
    for (const char c : a.BinDATA) total += static_cast<unsigned char>(c);
    if ((sums & 0xFFu) != (total & 0xFFu)) return "the line sums do not add up to the sum of the bytes";
    if (!a.listing.empty() && a.listing.back() != '\r') return "the written-back listing does not end with CR";

    const Assembly b = assemble_hex(a.listing);
    if (a.listing.empty()) {
        if (!a.BinDATA.empty()) return "bytes without a written-back line";
        return std::nullopt;
    }
    if (b.outcome != Outcome::Done) return "the written-back listing does not assemble: " + b.message;
    if (b.BinDATA != a.BinDATA) return "the written-back listing assembles to other bytes";
    if (b.listing != a.listing) return "the written-back listing is written back differently";
    if (b.LoadAddH != a.LoadAddH || b.LoadAddL != a.LoadAddL)
        return "the written-back listing gives another load address";
    // A tape of these bytes opens as a hex listing that assembles to them again.
    const auto load = static_cast<std::uint16_t>(hex_byte(a.LoadAddL.value_or("")) * 256 +
                                                 hex_byte(a.LoadAddH.value_or("")));
    const Assembly c = assemble_hex(hex_listing(as_bytes(a.BinDATA), load));
    if (c.outcome != Outcome::Done || c.BinDATA != a.BinDATA) return "the hex listing of the bytes assembles to other bytes";
    return std::nullopt;
}

// The checksum listing against a plain count: one line per block of 128, the
// four-digit fields of each, CR after full blocks only. The input gives the
// two address field texts (a length byte and the text each) and then the data.
inline Broken check_checksum(Input in) {
    using namespace detail;
    auto take_text = [&in]() {
        if (in.empty()) return std::string_view{};
        // Up to 23 characters, so that hex values past 64 bits are tried too.
        const std::size_t n = std::min<std::size_t>(in[0] % 24, in.size() - 1);
        const auto s = as_text(in.subspan(1, n));
        in = in.subspan(1 + n);
        return s;
    };
    const auto H = take_text();
    const auto L = take_text();
    const Input data = in;
    const long long start = checksum_start(H, L);
    const std::string out = checksum_listing(data, start);
    const std::size_t blocks = (data.size() + 127) / 128;
    auto lines = split(out, '\r');
    if (data.size() % 128 == 0) {
        if (!lines.back().empty()) return "text after the last full block";
        lines.pop_back();
    }
    if (lines.size() != blocks) return std::to_string(lines.size()) + " lines for " + std::to_string(blocks) + " blocks";
    // Addresses show their last four hex digits only.
    const auto base = static_cast<unsigned long long>(start) & 0xFFFFu;
    for (std::size_t k = 0; k < blocks; ++k) {
        const std::size_t first = k * 128;
        const std::size_t count = std::min<std::size_t>(128, data.size() - first);
        unsigned sum = 0;
        for (std::size_t i = first; i < first + count; ++i) sum += data[i];
        const auto from = (base + 128 * k) & 0xFFFFu;
        const auto to = (base + 128 * k + count - 1) & 0xFFFFu;
        const std::string want = Hex4(static_cast<long long>(from)) + " - " + Hex4(static_cast<long long>(to)) +
                                 " = " + Hex4(sum);
        if (lines[k] != want) return "block " + std::to_string(k) + " reads '" + std::string(lines[k]) + "', not '" + want + "'";
    }
    // Hex4 always gives four upper-case hex digits.
    const std::string h = Hex4(start);
    if (h.size() != 4 || h.find_first_not_of("0123456789ABCDEF") != std::string::npos)
        return "Hex4 of " + std::to_string(start) + " gives '" + h + "'";
    return std::nullopt;
}

// Header bytes → fields → header bytes: a header written from the fields it
// was read into is the same 128 bytes, in either character set; with the
// kept bytes forgotten (a new document), the fields still come back, the
// bytes no field holds are zero and a name comes back whole or cut at a
// character boundary.
inline Broken check_header(Input in) {
    using namespace detail;
    for (const CharSet set : {CharSet::Japanese, CharSet::European}) {
        const auto h = read_header(in, set);
        if (in.size() < kHeaderSize) {
            if (h) return "a header from " + std::to_string(in.size()) + " bytes";
            return std::nullopt;
        }
        if (!h) return "no header from " + std::to_string(in.size()) + " bytes";
        if (!valid_utf8(h->name)) return "a name that is not UTF-8";
        const Bytes kept = make_header(*h, set);
        if (kept != Bytes(reinterpret_cast<const char*>(in.data()), kHeaderSize))
            return "an unedited header is not written back as it was read";
        Header fresh = *h;
        fresh.original.clear();
        const Bytes made = make_header(fresh, set);
        if (made.size() != kHeaderSize) return "make_header gives " + std::to_string(made.size()) + " bytes";
        static constexpr std::array<std::pair<std::size_t, std::size_t>, 3> fields{{{0x00, 1}, {0x12, 6}, {0x20, 16}}};
        for (const auto& [at, n] : fields)
            for (std::size_t i = at; i < at + n; ++i)
                if (static_cast<std::uint8_t>(made[i]) != in[i])
                    return "header byte " + std::to_string(i) + " is not kept";
        for (const auto& [at, n] : std::array<std::pair<std::size_t, std::size_t>, 2>{{{0x18, 8}, {0x30, 80}}})
            for (std::size_t i = at; i < at + n; ++i)
                if (made[i] != 0) return "reserved header byte " + std::to_string(i) + " is not zero";
        if (made[0x11] != '\r') return "the name field does not end with CR";
        auto back = read_header(as_bytes(made), set);
        if (!back) return "make_header's bytes do not read";
        // A name the set writes as codes may read back in another form (a
        // code without a character, upper case); only its length is bounded:
        // sixteen codes, each at most the longest text of the table.
        std::size_t longest = 4;  // a byte that is not a code reads as U+FFFD or itself
        for (int code = 0; code < 256; ++code) longest = std::max(longest, chr(code, set).size());
        if (back->name.size() > longest * 16) return "the name '" + back->name + "' is too long";
        back->original.clear();
        Header same = fresh;
        same.name = back->name;
        if (*back != same) return "the fields do not read back as they were";
    }
    return std::nullopt;
}

// Preferences: whatever the file holds, format(parse(x)) is ten valid lines
// and the later ones that are set, which parse to the same settings; any
// settings written read back as written once made writable.
inline Broken check_prefs(Input in) {
    using namespace detail;
    auto check_written = [](const std::string& text) -> Broken {
        if (text.empty() || text.back() != '\n') return "the preferences text does not end with LF";
        auto lines = split(text, '\n');
        lines.pop_back();
        // Ten lines, then the later settings up to the last one that is set.
        if (lines.size() < 10) return "the preferences text has " + std::to_string(lines.size()) + " lines";
        if (lines.size() > 10 && lines.back().empty()) return "the preferences text ends with an empty later line";
        // Line 13 holds the editor switch only when it is off; it is empty
        // when a later line (a recent file) is written after it.
        if (lines.size() >= 13 && !lines[12].empty() && lines[12] != "BasicAssist=False")
            return "line 13 reads '" + std::string(lines[12]) + "'";
        for (const auto line : lines) {
            if (!valid_utf8(line)) return "a preferences line that is not UTF-8";
            if (line.size() > kMaxPrefsLine) return "a preferences line longer than the reader takes";
            for (const char c : line)
                if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F)
                    return "a control character in a preferences line";
        }
        if (lines[9] != "TenKey=True" && lines[9] != "TenKey=False") return "line 10 reads '" + std::string(lines[9]) + "'";
        return std::nullopt;
    };
    const auto text = as_text(in);
    const bool cut = !in.empty() && (in[0] & 1);
    const Prefs parsed = parse_prefs(text, cut);
    const std::string written = format_prefs(parsed);
    if (auto bad = check_written(written)) return "format(parse(x)): " + *bad;
    if (parse_prefs(written) != parsed) return "settings read from a file do not survive being written";

    // The same bytes taken as settings typed into the windows.
    Prefs typed;
    auto fields = split(text, '\0');
    fields.resize(11);
    for (std::size_t i = 0; i < 6; ++i) typed.TenKey[i] = fields[i];
    typed.font = fields[6];
    typed.size = fields[7];
    typed.layout = fields[8];
    typed.charset = fields[9];
    typed.language = fields[10];
    typed.Tenk = cut;
    typed.basic_assist = !cut;
    const std::string out = format_prefs(typed);
    if (auto bad = check_written(out)) return "format(p): " + *bad;
    const Prefs back = parse_prefs(out);
    if (back.Tenk != typed.Tenk) return "the ten-key switch does not survive being written";
    if (back.basic_assist != typed.basic_assist) return "the BASIC help switch does not survive being written";
    if (format_prefs(back) != out) return "written settings read back as other settings";
    return std::nullopt;
}

// The escape export: pure ASCII (CR, LF and TAB aside), refused only where
// the tokeniser refuses too, and built as a tape it gives the tape the
// listing gives, or the same refusal.
inline Broken check_escape(Input in) {
    using namespace detail;
    const auto listing = as_text(in);
    const Result<std::string> out = aki_escape(listing);
    const Result<Bytes> body = make_body(listing, keywords());
    if (!out) {
        if (out.error().line < 1) return "a refusal of the export names no line";
        if (body) return "the export refuses a listing the tokeniser takes";
        return std::nullopt;
    }
    for (const unsigned char c : *out) {
        if ((c < 0x20 || c > 0x7E) && c != '\r' && c != '\n' && c != '\t')
            return "the export is not pure ASCII: " + hex_dump(*out);
    }
    const Result<Bytes> again = make_body(*out, keywords());
    if (body.ok() != again.ok()) return "the export builds where the listing does not, or the other way";
    if (body && *body != *again)
        return "the export builds another tape:\n  " + hex_dump(*body) + "\n  " + hex_dump(*again);
    return std::nullopt;
}

namespace detail {

// What the cassette reader found in a recording read whole and read in
// stretches: the same files, each well formed.
inline Broken check_found_files(const std::vector<FoundFile>& whole, const std::vector<FoundFile>& pieces) {
    if (pieces.size() != whole.size()) return "fed in stretches, a different number of files is found";
    for (std::size_t i = 0; i < whole.size(); ++i) {
        const FoundFile& f = whole[i];
        if (f.file != pieces[i].file || f.damage != pieces[i].damage) return "fed in stretches, a file reads differently";
        if (f.header_found && f.file.header.size() != kHeaderSize) return "a header that is not 128 bytes";
        if (f.header_found && f.body_found && f.header_copy != CopyUsed::None &&
            f.file.body.size() != body_length(f.file.header))
            return "a body whose length is not the one its header gives";
        for (const Damage& d : f.damage) {
            const std::size_t size = d.block == BlockKind::Header ? f.file.header.size() : f.file.body.size();
            if (d.offset && *d.offset >= size + 2) return "damage past the end of its block";
        }
        if (f.intact() != f.damage.empty() && f.header_found && f.body_found) return "damage and intact disagree";
    }
    return std::nullopt;
}

// Feeds `values` to `feed` in uneven stretches of 1 to 251.
template <class T, class Feed>
void feed_in_stretches(const std::vector<T>& values, Feed&& feed) {
    for (std::size_t at = 0, step = 1; at < values.size(); step = step * 3 % 251 + 1) {
        const std::size_t n = std::min(step, values.size() - at);
        feed(std::span<const T>(values.data() + at, n));
        at += n;
    }
}

}  // namespace detail

// The cassette reader on any signal (each byte a signed 8-bit sample at
// 11025 Hz, where a short pulse is about 6 samples): whatever it finds is
// well formed, and the same samples fed in uneven stretches give the same
// files as fed in one piece.
inline Broken check_cassette(Input in) {
    std::vector<float> samples(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) samples[i] = static_cast<float>(static_cast<std::int8_t>(in[i]));
    const std::vector<FoundFile> whole = decode_cassette(samples, 11025);

    CassetteDecoder decoder(11025);
    detail::feed_in_stretches(samples, [&](std::span<const float> s) { decoder.feed(s); });
    decoder.finish();
    return detail::check_found_files(whole, decoder.take_files());
}

// The cassette reader past its edge finder: each byte is a half wave of that
// many 10 µs (a short pulse's halves about 25 each, a long pulse's about 48),
// the first high and the sides alternating. A header block fits in some
// 2 800 bytes, so the fuzzer reaches the reading of blocks, their two copies
// and the files they make; the same properties as for samples.
inline Broken check_cassette_pulses(Input in) {
    constexpr double kRate = 100000;
    const std::vector<float> lengths(in.begin(), in.end());
    CassetteDecoder whole(kRate);
    whole.feed_half_waves(lengths);
    whole.finish();

    CassetteDecoder decoder(kRate);
    detail::feed_in_stretches(lengths, [&](std::span<const float> s) { decoder.feed_half_waves(s); });
    decoder.finish();
    return detail::check_found_files(whole.take_files(), decoder.take_files());
}

}  // namespace quenlo::fuzz
