#include "charset/normalise.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "charset/byte_scan.h"
#include "charset/chr_table.h"
#include "charset/normalise_origins.h"
#include "charset/utf8.h"
#include "tape/keyword_scan.h"

namespace quenlo {
namespace {

bool is_ascii_letter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char upper(unsigned char c) { return static_cast<char>(KeywordScanner::fold(c)); }

// --- moji_change ------------------------------------------------------------

// A character as moji_change compares it: `c` is the ASCII character it
// counts as, letters in upper case (0 for one that counts as none), `length`
// its bytes in the text.
struct Folded {
    char c = 0;
    std::size_t length = 1;
};

constexpr char32_t kFullDigit0 = 0xFF10;
constexpr char32_t kFullUpperA = 0xFF21;
constexpr char32_t kFullLowerA = 0xFF41;
constexpr char32_t kIdeographicSpace = 0x3000;

// Full-width digits and letters become ASCII, letters upper case; with
// `letters` false only the digits do.
char fold_wide(char32_t cp, bool letters) {
    if (cp >= kFullDigit0 && cp < kFullDigit0 + 10) {
        return static_cast<char>('0' + (cp - kFullDigit0));
    }
    if (letters && cp >= kFullUpperA && cp < kFullUpperA + 26) {
        return static_cast<char>('A' + (cp - kFullUpperA));
    }
    if (letters && cp >= kFullLowerA && cp < kFullLowerA + 26) {
        return static_cast<char>('A' + (cp - kFullLowerA));
    }
    return 0;
}

Folded fold_at(std::string_view text, std::size_t pos, bool letters) {
    const auto b = static_cast<unsigned char>(text[pos]);
    if (b < 0x80) {
        if (is_ascii_letter(b)) return {upper(b), 1};
        return {static_cast<char>(b), 1};
    }
    const Decoded d = utf8_decode(text.substr(pos));
    if (!d.valid) return {0, 1};
    return {fold_wide(d.cp, letters), d.length};
}

// Matches `pattern` (upper case) at pos; returns the bytes taken or 0.
std::size_t match_folded(std::string_view text, std::size_t pos, std::string_view pattern,
                         bool letters) {
    std::size_t at = pos;
    for (char want : pattern) {
        if (at >= text.size()) return 0;
        const Folded f = fold_at(text, at, letters);
        if (f.c != want) return 0;
        at += f.length;
    }
    return at - pos;
}

struct Rewrite {
    std::string_view from;
    std::string_view to;
};

// Misspellings with the digit zero, tried in this order.
constexpr Rewrite kMisspellings[] = {
    {"G0T0", "GOTO"}, {"GOT0", "GOTO"}, {"G0TO", "GOTO"}, {"P0KE", "POKE"}};

// The character table writes six codes as escapes in lower case.
constexpr Rewrite kEscapes[] = {{"&HC7", "&hc7"}, {"&HCA", "&hca"}, {"&HD6", "&hd6"},
                                {"&HD7", "&hd7"}, {"&HD8", "&hd8"}, {"&HF9", "&hf9"}};

// Bytes that moji_change leaves as they are wherever they stand: ASCII but
// the lower-case letters, the apostrophe before an ideographic space and the
// first letters of the escapes and the misspellings.
constexpr std::array<bool, 256> kKept = [] {
    std::array<bool, 256> a{};
    for (int c = 0; c < 0x80; ++c) a[c] = !(c >= 'a' && c <= 'z');
    for (unsigned char c : std::string_view("'&GP")) a[c] = false;
    return a;
}();

// Whether a misspelling may start at the G or P at `pos`: its second
// character is the digit zero or O, full-width digits and letters included
// (their first byte is 0xEF).
bool may_be_misspelt(std::string_view text, std::size_t pos) {
    if (pos + 3 >= text.size()) return false;
    const auto next = static_cast<unsigned char>(text[pos + 1]);
    if (next == '0' || next >= 0x80) return true;
    // A full-width letter further on ("GOＴ0") is for the full match to judge.
    if (static_cast<unsigned char>(text[pos + 2]) >= 0x80) return true;
    // Of the rest only GOT0.
    const auto last = static_cast<unsigned char>(text[pos + 3]);
    return (text[pos] == 'G' || text[pos] == 'g') && (next == 'O' || next == 'o') &&
           (text[pos + 2] == 'T' || text[pos + 2] == 't') && (last == '0' || last >= 0x80);
}

// --- kana_change ------------------------------------------------------------

// What kana_change makes of the characters U+3000..U+30FF; empty: unchanged.
struct KanaTable {
    std::array<std::array<char, 8>, 256> text{};
    std::array<std::uint8_t, 256> size{};

    constexpr void put(char32_t cp, std::string_view half) {
        const auto i = cp - 0x3000;
        std::copy(half.begin(), half.end(), text[i].begin());
        size[i] = static_cast<std::uint8_t>(half.size());
    }
    // A row of hiragana; each full-width katakana is its hiragana + 0x60.
    constexpr void put_row(std::u32string_view hiragana, std::u32string_view half,
                           std::string_view mark = {}) {
        for (std::size_t k = 0; k < hiragana.size(); ++k) {
            char buf[8] = {};
            std::size_t n = utf8_encode(half[k], buf);
            for (char m : mark) buf[n++] = m;
            put(hiragana[k], std::string_view(buf, n));
            put(hiragana[k] + 0x60, std::string_view(buf, n));
        }
    }
};

constexpr std::string_view kVoiced = "\uFF9E";      // ﾞ
constexpr std::string_view kSemiVoiced = "\uFF9F";  // ﾟ

constexpr KanaTable build_kana() {
    KanaTable t;
    t.put_row(U"あいうえおかきくけこさしすせそたちつてとなにぬねの"
              U"はひふへほまみむめもやゆよわをんぁぃぅぇぉゃゅょっ",
              U"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉ"
              U"ﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾜｦﾝｧｨｩｪｫｬｭｮｯ");
    t.put_row(U"らりるれろ", U"ﾗﾘﾙﾚﾛ");
    t.put_row(U"がぎぐげござじずぜぞだぢづでどばびぶべぼ", U"ｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾊﾋﾌﾍﾎ", kVoiced);
    t.put_row(U"ぱぴぷぺぽ", U"ﾊﾋﾌﾍﾎ", kSemiVoiced);
    t.put_row(U"ゔ", U"ｳ", kVoiced);  // and ヴ
    t.put_row(U"ゎ", U"ﾜ");           // and ヮ
    t.put(U'ー', "ｰ");
    t.put(U'。', "｡");
    t.put(U'、', "､");
    t.put(U'・', "･");
    return t;
}

constexpr KanaTable kKana = build_kana();

// --- statements ---------------------------------------------------------------

bool starts_with_folded(std::string_view text, std::size_t pos, std::string_view word) {
    if (text.size() - pos < word.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k) {
        if (upper(static_cast<unsigned char>(text[pos + k])) != word[k]) return false;
    }
    return true;
}

// Bytes that may open a string literal, a REM comment or a DATA list; a
// statement is read in runs of other bytes.
constexpr std::array<bool, 256> kMayOpen = [] {
    std::array<bool, 256> a{};
    for (unsigned char c : std::string_view("\"RrDd")) a[c] = true;
    return a;
}();

// The bytes of a block that may open a part, `next` the bytes after them:
// a quote, or the R of REM and the D of DATA in either case.
inline ByteBlock may_open(ByteBlock b, ByteBlock next) {
    using U = unsigned char;
    const ByteBlock folded = b & U{0xDF};  // r and d as R and D; no other byte becomes either
    const ByteBlock folded_next = next & U{0xDF};
    return reinterpret_cast<ByteBlock>(b == U{'"'}) |
           (reinterpret_cast<ByteBlock>(folded == U{'R'}) & reinterpret_cast<ByteBlock>(folded_next == U{'E'})) |
           (reinterpret_cast<ByteBlock>(folded == U{'D'}) & reinterpret_cast<ByteBlock>(folded_next == U{'A'}));
}

// End of a string literal that opens at `quote`: after the closing quote, or
// the end of the text when nothing closes it.
std::size_t string_end(std::string_view text, std::size_t quote) {
    const auto close = text.find('"', quote + 1);
    return close == std::string_view::npos ? text.size() : close + 1;
}

// End of a DATA list whose items start at `pos`: after the first colon
// outside double quotes, or the end of the text.
std::size_t data_end(std::string_view text, std::size_t pos) {
    bool quoted = false;
    for (; pos < text.size(); ++pos) {
        if (text[pos] == '"') quoted = !quoted;
        if (text[pos] == ':' && !quoted) return pos + 1;
    }
    return text.size();
}

// A character that cannot be stored; a byte that starts no UTF-8 character
// is named by its value.
Error unstorable(std::string_view character, ErrorKind kind) {
    if (!utf8_decode(character).valid)
        return Error{.kind = ErrorKind::NotUtf8, .number = static_cast<unsigned char>(character[0])};
    return Error{.kind = kind, .character = std::string(character)};
}

Error no_code(std::string_view character) { return unstorable(character, ErrorKind::NoMz80Code); }

// Bytes that code takes as they are: ASCII 0x20..0x5D, but for the "&" that
// may open an escape.
constexpr std::array<bool, 256> kPlainCode = [] {
    std::array<bool, 256> a{};
    for (int b = 0x20; b <= 0x5D; ++b) a[b] = b != '&';
    return a;
}();

// Code between strings and DATA lists: only ASCII 0x20..0x5D, ↑ and π can
// be stored there; π is the byte 0xFF, and the escapes keep the upper case
// the user reads ("A=&HC7").
inline ByteBlock not_plain_code(ByteBlock b) {
    using U = unsigned char;
    return reinterpret_cast<ByteBlock>(static_cast<ByteBlock>(b - U{0x20}) > U{0x5D - 0x20}) |
           reinterpret_cast<ByteBlock>(b == U{'&'});
}

std::size_t next_not_plain(std::string_view code, std::size_t pos) {
    return find_byte(code, pos, [](ByteBlock b, ByteBlock) { return not_plain_code(b); },
                     [](unsigned char c) { return !kPlainCode[c]; }, [](std::size_t) { return true; });
}

std::optional<BadCharacter> append_code_impl(std::string_view code, const KeywordScanner& scanner,
                                             Bytes& out, CharSet set) {
    std::size_t pos = next_not_plain(code, 0);
    // Most code is plain ASCII and is scanned as it is.
    if (pos == code.size()) {
        scanner.append_code(code, out);
        return std::nullopt;
    }
    std::vector<std::uint16_t>& units = scanner.units();
    units.assign(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(pos));
    std::optional<BadCharacter> bad;
    while (pos < code.size()) {
        const std::size_t run = pos;
        while (pos < code.size() && kPlainCode[static_cast<unsigned char>(code[pos])]) ++pos;
        units.insert(units.end(), code.begin() + static_cast<std::ptrdiff_t>(run),
                     code.begin() + static_cast<std::ptrdiff_t>(pos));
        if (pos == code.size()) break;
        const auto b = static_cast<unsigned char>(code[pos]);
        if (b == '&') {
            bool escape = false;
            for (const auto& e : kEscapes) {
                if (code.substr(pos, e.to.size()) == e.to) {
                    units.insert(units.end(), e.from.begin(), e.from.end());
                    pos += e.to.size();
                    escape = true;
                    break;
                }
            }
            if (!escape) {
                units.push_back(b);
                ++pos;
            }
            continue;
        }
        const Decoded d = utf8_decode(code.substr(pos));
        const std::string_view character = code.substr(pos, d.length);
        if (d.valid && d.cp == 0x2191) {  // ↑, the power operator
            for (unsigned char c : character) units.push_back(c);
        } else if (d.valid && d.cp == 0x03C0) {  // π, the constant 0xFF
            units.push_back(KeywordScanner::kTokenFlag | 0xFF);
        } else {
            Bytes probe;
            bad = BadCharacter{pos, d.length, !chr_encode_checked(character, probe, set).has_value()};
            break;
        }
        pos += d.length;
    }
    scanner.append_units(units, out);
    return bad;
}

}  // namespace

std::optional<BadCharacter> append_code_checked(std::string_view code, const KeywordScanner& scanner,
                                                Bytes& out, CharSet set) {
    return append_code_impl(code, scanner, out, set);
}

Error character_error(std::string_view character, bool has_code) {
    return has_code ? unstorable(character, ErrorKind::OnlyInText) : no_code(character);
}

StatementPart next_part(std::string_view statement, std::size_t pos, bool comments) {
    const std::size_t begin = pos;
    pos = find_byte(statement, pos, [](ByteBlock b, ByteBlock next) { return may_open(b, next); }, [](unsigned char c) { return kMayOpen[c]; },
                    [statement, comments](std::size_t at) {
                        const char c = statement[at];
                        if (c == '"') return true;
                        if (c == 'D' || c == 'd') return starts_with_folded(statement, at, "DATA");
                        return comments && starts_with_folded(statement, at, "REM");
                    });
    if (pos > begin) return {StatementPart::Code, begin, pos};
    if (statement[pos] == '"') return {StatementPart::String, pos, string_end(statement, pos)};
    if (statement[pos] == 'D' || statement[pos] == 'd') {
        return {StatementPart::Data, pos, data_end(statement, pos + 4)};
    }
    const auto colon = statement.find(':', pos + 3);
    return {StatementPart::Comment, pos,
            colon == std::string_view::npos ? statement.size() : colon + 1};
}

Status encode_text_into(std::string_view text, Bytes& out, CharSet set) {
    if (auto bad = chr_encode_checked(text, out, set)) return no_code(bad->character);
    return ok_status();
}

namespace {

// A rewrite of moji_change that starts at `pos`: a misspelling or an escape.
struct Rewritten {
    std::string_view to;
    std::size_t taken = 0;  // 0: none starts here
};

Rewritten rewrite_at(std::string_view text, std::size_t pos) {
    const auto b = static_cast<unsigned char>(text[pos]);
    if (b == '&') {
        for (const auto& e : kEscapes) {
            if (const std::size_t taken = match_folded(text, pos, e.from, true)) return {e.to, taken};
        }
    } else if (((b == 'G' || b == 'g' || b == 'P' || b == 'p') && may_be_misspelt(text, pos)) ||
               (b >= 0x80 && (fold_at(text, pos, true).c == 'G' || fold_at(text, pos, true).c == 'P'))) {
        // Full-width letters count as their ASCII letters here too, so that
        // a listing read back from its own tape normalises the same again.
        for (const auto& m : kMisspellings) {
            if (const std::size_t taken = match_folded(text, pos, m.from, true)) return {m.to, taken};
        }
    }
    return {};
}

// A three-byte character that moji_change keeps: all but the full-width
// digits and letters (U+FF10..U+FF5A, EF BC xx and EF BD 81..9A) and ア.
bool kept_three_bytes(unsigned char b, unsigned char b1, unsigned char b2) {
    const bool wide = b == 0xEF && (b1 == 0xBC || (b1 == 0xBD && b2 <= 0x9A));
    const bool a = b == 0xE3 && b1 == 0x82 && b2 == 0xA2;
    return b >= 0xE0 && b <= 0xEF && (b1 & 0xC0) == 0x80 && (b2 & 0xC0) == 0x80 && !wide && !a;
}

// What moji_change writes for the character at `pos` that is neither ASCII
// nor a kept three-byte character, at `w`; returns the bytes it takes.
std::size_t write_other(std::string_view text, std::size_t pos, char*& w) {
    const Decoded d = utf8_decode(text.substr(pos));
    if (const char c = d.valid ? fold_wide(d.cp, true) : 0; c != 0) {
        *w++ = c;
    } else if (d.valid && d.cp == U'ア') {
        w = std::copy_n("ｱ", 3, w);
    } else {
        w = std::copy_n(text.data() + pos, d.length, w);
    }
    return d.length;
}

// ASCII bytes that the normalisation of a line writes through a table:
// lower-case letters become upper case and a tab a space. The others (the
// apostrophe, "&", G and P in either case) may open a rewrite.
constexpr std::array<bool, 256> kTableAscii = [] {
    std::array<bool, 256> a{};
    for (int c = 0; c < 0x80; ++c) a[c] = true;
    for (unsigned char c : std::string_view("'&GgPp")) a[c] = false;
    return a;
}();

constexpr std::array<char, 256> kAsciiOut = [] {
    std::array<char, 256> a{};
    for (int c = 0; c < 256; ++c) a[c] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    a['\t'] = ' ';
    return a;
}();

}  // namespace

std::string moji_change(std::string_view text) {
    // No rewrite makes the text longer, so the result is written over a copy;
    // runs of bytes that stay need no writing until a rewrite shortens it.
    std::string out(text);
    char* w = out.data();
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t run = pos;
        while (pos < text.size() && kKept[static_cast<unsigned char>(text[pos])]) ++pos;
        if (w == out.data() + run) {
            w += pos - run;
        } else {
            for (std::size_t k = run; k < pos; ++k) *w++ = text[k];
        }
        if (pos == text.size()) break;
        const auto b = static_cast<unsigned char>(text[pos]);
        if (b == '\'') {
            const Decoded next = pos + 1 < text.size() ? utf8_decode(text.substr(pos + 1))
                                                       : Decoded{};
            if (next.valid && next.cp == kIdeographicSpace) {
                *w++ = ' ';
                pos += 1 + next.length;
                continue;
            }
        }
        if (const Rewritten r = rewrite_at(text, pos); r.taken != 0) {
            w = std::copy(r.to.begin(), r.to.end(), w);
            pos += r.taken;
            continue;
        }
        if (b < 0x80) {
            *w++ = upper(b);
            ++pos;
            continue;
        }
        if (text.size() - pos >= 3 && kept_three_bytes(b, static_cast<unsigned char>(text[pos + 1]),
                                                       static_cast<unsigned char>(text[pos + 2]))) {
            w = std::copy_n(text.data() + pos, 3, w);
            pos += 3;
            continue;
        }
        pos += write_other(text, pos, w);
    }
    out.resize(static_cast<std::size_t>(w - out.data()));
    return out;
}

namespace {

// Bytes at which normalise_line may change a line: lower-case letters, the
// tab, the apostrophe, "&", G and P, and the first bytes of the kana and
// full-width characters (0xE3, 0xEF).
constexpr std::array<bool, 256> kMayChange = [] {
    std::array<bool, 256> a{};
    for (int c = 'a'; c <= 'z'; ++c) a[c] = true;
    for (unsigned char c : std::string_view("\t'&GP\xE3\xEF")) a[c] = true;
    return a;
}();

// The bytes of a block at which changes_at may hold, `next` the bytes after
// them: as kMayChange, and narrowed by the byte after where that is cheap.
inline ByteBlock may_change(ByteBlock b, ByteBlock next) {
    using U = unsigned char;
    auto is = [](ByteBlock x, U c) { return reinterpret_cast<ByteBlock>(x == c); };
    const ByteBlock lower = reinterpret_cast<ByteBlock>(static_cast<ByteBlock>(b - U{'a'}) < U{26});
    const ByteBlock high_next = reinterpret_cast<ByteBlock>(next >= U{0x80});
    // A misspelling has a zero or an O second; an escape an H.
    const ByteBlock g = is(b, 'G') & (is(next, '0') | is(next, 'O') | is(next, 'o') | high_next);
    const ByteBlock p = is(b, 'P') & (is(next, '0') | high_next);
    const ByteBlock amp = is(b, '&') & (is(next, 'H') | is(next, 'h') | high_next);
    const ByteBlock apostrophe = is(b, '\'') & is(next, 0xE3);
    // U+3000..U+30FF are E3 80..83; the full-width letters EF BC and EF BD.
    const ByteBlock kana = is(b, 0xE3) & reinterpret_cast<ByteBlock>(static_cast<ByteBlock>(next - U{0x80}) < U{4});
    const ByteBlock wide = is(b, 0xEF) & (is(next, 0xBC) | is(next, 0xBD));
    return lower | is(b, '\t') | g | p | amp | apostrophe | kana | wide;
}

// Whether the normalisation writes the bytes from `pos` otherwise than they
// stand, where kMayChange holds for the byte at `pos`. The lead bytes of a
// rewrite are G, P, "&" (escapes in any case become lower case) and the
// apostrophe; of the other bytes, those that are not written as they are.
bool changes_at(const unsigned char* s, std::size_t n, std::size_t pos) {
    const unsigned char b = s[pos];
    const std::size_t left = n - pos;
    switch (b) {
        case 'G':
        case 'P': {
            // A misspelling has a zero second (G0T0, G0TO, P0KE) or is GOT0;
            // a full-width character starts with a byte above 0x7F.
            if (left < 4) return false;
            const unsigned char n1 = s[pos + 1];
            if (n1 == '0' || n1 >= 0x80) return true;
            if (b == 'P' || (n1 != 'O' && n1 != 'o')) return false;
            const unsigned char n2 = s[pos + 2];
            if (n2 >= 0x80) return true;
            return (n2 == 'T' || n2 == 't') && (s[pos + 3] == '0' || s[pos + 3] >= 0x80);
        }
        case '&':
            // The escapes "&HC7" ... have an H second.
            return left >= 4 && (s[pos + 1] == 'H' || s[pos + 1] == 'h' || s[pos + 1] >= 0x80);
        case '\'':
            return left >= 4 && s[pos + 1] == 0xE3 && s[pos + 2] == 0x80 && s[pos + 3] == 0x80;
        case 0xE3: {
            if (left < 3 || (s[pos + 1] & 0xC0) != 0x80 || (s[pos + 2] & 0xC0) != 0x80) return false;
            const std::size_t i = ((s[pos + 1] & 0x3Fu) << 6) | (s[pos + 2] & 0x3Fu);
            return i <= 0xFF && kKana.size[i] != 0;
        }
        case 0xEF:
            // The full-width digits and letters, not the half-width kana.
            return left >= 3 && (s[pos + 1] == 0xBC || (s[pos + 1] == 0xBD && s[pos + 2] <= 0x9A));
        default:
            return true;  // lower-case letters and the tab
    }
}

}  // namespace

std::string_view normalise_line(std::string_view line, CharSet set, std::string& buffer) {
    if (set != CharSet::Japanese) {
        buffer = kana_change(moji_change(line, set));
        std::replace(buffer.begin(), buffer.end(), '\t', ' ');
        return buffer;
    }
    const auto* s = reinterpret_cast<const unsigned char*>(line.data());
    const std::size_t n = line.size();
    // Most lines of a listing are written in upper case and half-width kana
    // and stay as they are: they are only read.
    std::size_t pos = find_byte(line, 0, [](ByteBlock b, ByteBlock next) { return may_change(b, next); }, [](unsigned char c) { return kMayChange[c]; },
                                [s, n](std::size_t at) { return changes_at(s, n, at); });
    if (pos == n) return line;
    // A byte in the middle of a character is never one of kMayChange, so
    // the text before `pos` ends with a whole character.

    // kana_change at most doubles a character (が, 3 bytes, is ｶﾞ, 6); the
    // other rewrites keep or shorten the text. Each character is written as
    // moji_change and then kana_change write it: no rewrite of moji_change
    // writes a byte above 0x7F but in ｱ, so kana_change finds the same
    // characters starting with 0xE3 in its output as in its input.
    if (buffer.size() < 2 * n) buffer.resize(2 * n);
    char* const out = buffer.data();
    char* w = std::copy_n(line.data(), pos, out);
    while (pos < n) {
        const unsigned char b = s[pos];
        if (kTableAscii[b]) {
            *w++ = kAsciiOut[b];
            ++pos;
            continue;
        }
        if (b == '\'' && line.substr(pos + 1).starts_with("\u3000")) {
            *w++ = ' ';
            pos += 4;
            continue;
        }
        // Only the full-width letters (EF BC, EF BD) may open a rewrite
        // outside ASCII.
        if (b < 0x80 || (b == 0xEF && n - pos >= 3 && (s[pos + 1] == 0xBC || s[pos + 1] == 0xBD))) {
            if (const Rewritten r = rewrite_at(line, pos); r.taken != 0) {
                w = std::copy(r.to.begin(), r.to.end(), w);
                pos += r.taken;
                continue;
            }
            if (b < 0x80) {
                *w++ = upper(b);
                ++pos;
                continue;
            }
        }
        if (n - pos >= 3 && kept_three_bytes(b, s[pos + 1], s[pos + 2])) {
            const char32_t cp = ((b & 0x0Fu) << 12) | ((s[pos + 1] & 0x3Fu) << 6) | (s[pos + 2] & 0x3Fu);
            if (b == 0xE3 && cp <= 0x30FF && kKana.size[cp - 0x3000] != 0) {
                w = std::copy_n(kKana.text[cp - 0x3000].data(), kKana.size[cp - 0x3000], w);
            } else {
                w = std::copy_n(line.data() + pos, 3, w);
            }
            pos += 3;
            continue;
        }
        pos += write_other(line, pos, w);
    }
    return {out, static_cast<std::size_t>(w - out)};
}

std::size_t normalised_size(std::string_view character) {
    const Decoded d = utf8_decode(character);
    if (!d.valid) return 1;
    if (d.cp < 0x80 || fold_wide(d.cp, true) != 0) return 1;
    if (d.cp >= 0x3000 && d.cp <= 0x30FF && kKana.size[d.cp - 0x3000] != 0) return kKana.size[d.cp - 0x3000];
    return d.length;
}

namespace detail {

// The origins of one piece of a line, `offset` bytes into it, as the Japanese
// normalisation treats it: an apostrophe takes an ideographic space after it
// into one space.
void japanese_origins(std::string_view piece, std::size_t offset, std::vector<std::uint32_t>& at) {
    for (std::size_t pos = 0; pos < piece.size();) {
        const auto b = static_cast<unsigned char>(piece[pos]);
        const auto origin = static_cast<std::uint32_t>(offset + pos);
        if (b < 0x80) {
            at.push_back(origin);
            pos += b == '\'' && piece.substr(pos + 1, 3) == "\u3000" ? 4 : 1;
            continue;
        }
        const Decoded d = utf8_decode(piece.substr(pos));
        at.insert(at.end(), normalised_size(piece.substr(pos, d.length)), origin);
        pos += d.length;
    }
}

// The same for the text of a string, comment or DATA list of the European
// set: full-width digits and letters become ASCII, kana become half-width,
// every other character stays as it is.
void european_text_origins(std::string_view piece, std::size_t offset, std::vector<std::uint32_t>& at) {
    for (std::size_t pos = 0; pos < piece.size();) {
        const Decoded d = utf8_decode(piece.substr(pos));
        std::size_t n = d.length;
        if (!d.valid || fold_wide(d.cp, true) != 0) {
            n = 1;
        } else if (d.cp >= 0x3000 && d.cp <= 0x30FF && kKana.size[d.cp - 0x3000] != 0) {
            n = kKana.size[d.cp - 0x3000];
        }
        at.insert(at.end(), n, static_cast<std::uint32_t>(offset + pos));
        pos += d.length;
    }
}

}  // namespace detail

std::string kana_change(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        // U+3000..U+30FF all start with the byte 0xE3.
        const auto lead = text.find('\xE3', pos);
        if (lead == std::string_view::npos) {
            out.append(text.substr(pos));
            break;
        }
        out.append(text.substr(pos, lead - pos));
        const Decoded d = utf8_decode(text.substr(lead));
        if (d.valid && d.cp >= 0x3000 && d.cp <= 0x30FF && kKana.size[d.cp - 0x3000] != 0) {
            const auto i = d.cp - 0x3000;
            out.append(kKana.text[i].data(), kKana.size[i]);
        } else {
            out.append(text.substr(lead, d.length));
        }
        pos = lead + d.length;
    }
    return out;
}

void rem_check_into(std::string_view statement, std::string& out) {
    out.clear();
    out.reserve(statement.size() + 8);
    std::size_t copied = 0;  // the text before it is in `out`
    for (std::size_t pos = 0; pos < statement.size();) {
        const StatementPart part = next_part(statement, pos, true);
        if (part.kind == StatementPart::Comment) {
            out.append(statement.substr(copied, part.begin - copied));
            out += kRemMarker;
            copied = part.begin + 3;
        }
        pos = part.end;
    }
    out.append(statement.substr(copied));
}

std::string REM_Check(std::string_view statement) {
    std::string out;
    rem_check_into(statement, out);
    return out;
}

Status dq_change_into(std::string_view statement, const KeywordScanner& scanner, Bytes& out,
                      CharSet set) {
    for (std::size_t pos = 0; pos < statement.size();) {
        const StatementPart part = next_part(statement, pos, false);
        const std::string_view text = statement.substr(part.begin, part.end - part.begin);
        if (part.kind == StatementPart::Code) {
            if (auto bad = append_code_checked(text, scanner, out, set)) {
                return character_error(text.substr(bad->offset, bad->length), bad->has_code);
            }
        } else if (part.kind == StatementPart::Data) {
            // A DATA list is stored as characters, not tokens.
            out += static_cast<char>(0x81);
            if (Status s = encode_text_into(text.substr(4), out, set); !s) return s;
        } else {
            // A string keeps its quotes; an unclosed one gets no quote added.
            if (Status s = encode_text_into(text, out, set); !s) return s;
        }
        pos = part.end;
    }
    return ok_status();
}

Result<Bytes> DQ_Change(std::string_view statement, const KeywordTable& cmd, CharSet set) {
    const KeywordScanner scanner(cmd);
    Bytes out;
    if (Status s = dq_change_into(statement, scanner, out, set); !s) return s.error();
    return out;
}

}  // namespace quenlo
