#include "charset/chr_table.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "charset/chr_table_eu.h"
#include "charset/utf8.h"

namespace quenlo {
namespace {

struct CodeText {
    int code;
    std::string_view text;
};

// Special symbols, 0x11..0x16.
constexpr CodeText kTokushu[] = {
    {0x11, "\u32A6"},      // ㊦
    {0x12, "\u32A4"},      // ㊤
    {0x13, "\u32A8"},      // ㊨
    {0x14, "\u32A7"},      // ㊧
    {0x15, "\U0001F177"},  // 🅷
    {0x16, "\U0001F152"},  // 🅒
};

// Symbols, 0x5E..0x6F. 0x68 and 0x69 carry VARIATION SELECTOR-15 so that they
// show as text, not as coloured emoji.
constexpr CodeText kEmoji[] = {
    {0x5E, "\u2191"},         // ↑
    {0x5F, "\u2190"},         // ←
    {0x60, "\u237E"},         // ⍾
    {0x61, "\U0001D43B"},     // 𝐻
    {0x62, "\uA607"},         // ꘇ
    {0x63, "\u2909"},         // ⤉
    {0x64, "\u21F7"},         // ⇷
    {0x65, "\u21F8"},         // ⇸
    {0x66, "\u2908"},         // ⤈
    {0x67, "\u263B"},         // ☻
    {0x68, "\u263A\uFE0E"},   // ☺︎
    {0x69, "\u1BB3\uFE0E"},   // ᮳︎
    {0x6A, "\u22C9"},         // ⋉
    {0x6B, "\u22CA"},         // ⋊
    {0x6C, "\u2B0A"},         // ⬊
    {0x6D, "\u2B0B"},         // ⬋
    {0x6E, "\u27DB"},         // ⟛
    {0x6F, "\u2AE9"},         // ⫩
};

// Kanji and symbols, 0x70..0x7F.
constexpr CodeText kKanji[] = {
    {0x70, "\u65E5"},  // 日
    {0x71, "\u6708"},  // 月
    {0x72, "\u706B"},  // 火
    {0x73, "\u6C34"},  // 水
    {0x74, "\u6728"},  // 木
    {0x75, "\u91D1"},  // 金
    {0x76, "\u571F"},  // 土
    {0x77, "\u751F"},  // 生
    {0x78, "\u5E74"},  // 年
    {0x79, "\u6642"},  // 時
    {0x7A, "\u5206"},  // 分
    {0x7B, "\u79D2"},  // 秒
    {0x7C, "\u5186"},  // 円
    {0x7D, "\u00A5"},  // ¥
    {0x7E, "\u00A3"},  // £
    {0x7F, "\u2913"},  // ⤓
};

// Graphic symbols, 0xC1..0xFF. Six codes have no Unicode counterpart and are
// written as the escape "&h" + two lower-case hex digits.
constexpr CodeText kKigou[] = {
    {0xC1, "\u2590"},  // ▐
    {0xC2, "\u2584"},  // ▄
    {0xC3, "\u203E"},  // ‾
    {0xC4, "_"},       // low line; 0x5F is the code of ←
    {0xC5, "\u258F"},  // ▏
    {0xC6, "\u2593"},  // ▓
    {0xC7, "&hc7"},
    {0xC8, "\u2589"},  // ▉
    {0xC9, "\u25E4"},  // ◤
    {0xCA, "&hca"},
    {0xCB, "\u2523"},  // ┣
    {0xCC, "\u25D8"},  // ◘
    {0xCD, "\u2517"},  // ┗
    {0xCE, "\u2513"},  // ┓
    {0xCF, "\u2582"},  // ▂
    {0xD0, "\u250F"},  // ┏
    {0xD1, "\u253B"},  // ┻
    {0xD2, "\u2533"},  // ┳
    {0xD3, "\u252B"},  // ┫
    {0xD4, "\u258E"},  // ▎
    {0xD5, "\u258D"},  // ▍
    {0xD6, "&hd6"},
    {0xD7, "&hd7"},
    {0xD8, "&hd8"},
    {0xD9, "\u2583"},  // ▃
    {0xDA, "\u23A6"},  // ⎦
    {0xDB, "\u256D"},  // ╭
    {0xDC, "\u256E"},  // ╮
    {0xDD, "\u251B"},  // ┛
    {0xDE, "\u259E"},  // ▞
    {0xDF, "\u259A"},  // ▚
    {0xE0, "\u2501"},  // ━
    {0xE1, "\u2660"},  // ♠
    {0xE2, "\u239F"},  // ⎟
    {0xE3, "\u23BB"},  // ⎻
    {0xE4, "\u23BA"},  // ⎺
    {0xE5, "\uFFE3"},  // ￣
    {0xE6, "\u23BD"},  // ⎽
    {0xE7, "\uFFE8"},  // ￨
    {0xE8, "\u23AE"},  // ⎮
    {0xE9, "\u25E3"},  // ◣
    {0xEA, "\u2570"},  // ╰
    {0xEB, "\u256F"},  // ╯
    {0xEC, "\u23A3"},  // ⎣
    {0xED, "\u2572"},  // ╲
    {0xEE, "\u2571"},  // ╱
    {0xEF, "\u23A1"},  // ⎡
    {0xF0, "\u23A4"},  // ⎤
    {0xF1, "\u25CF"},  // ●
    {0xF2, "\uFF3F"},  // ＿
    {0xF3, "\u2665"},  // ♥
    {0xF4, "\u23A2"},  // ⎢
    {0xF5, "\u25E2"},  // ◢
    {0xF6, "\u2573"},  // ╳
    {0xF7, "\u25EF"},  // ◯
    {0xF8, "\u2663"},  // ♣
    {0xF9, "&hf9"},
    {0xFA, "\u2666"},  // ♦
    {0xFB, "\u254B"},  // ╋
    {0xFC, "\u25E7"},  // ◧
    {0xFD, "\u2503"},  // ┃
    {0xFE, "\u25E5"},  // ◥
    {0xFF, "\u03C0"},  // π
};

// The longest entry is a symbol and its variation selector, up to 4 + 3 bytes.
constexpr std::size_t kMaxText = 8;

struct Table {
    std::array<std::array<char, kMaxText>, 256> text{};
    std::array<std::uint8_t, 256> size{};

    constexpr void put(int code, std::string_view s) {
        std::copy(s.begin(), s.end(), text[code].begin());
        size[code] = static_cast<std::uint8_t>(s.size());
    }
    constexpr void put_code_point(int code, char32_t cp) {
        std::array<char, 4> buf{};
        put(code, std::string_view(buf.data(), utf8_encode(cp, buf.data())));
    }
    constexpr void put_block(std::span<const CodeText> block) {
        for (const auto& e : block) put(e.code, e.text);
    }
    constexpr std::string_view at(int code) const {
        return {text[code].data(), size[code]};
    }
};

// Filled as the main window fills `chr`; codes 0-12, 14-16, 23-31, 128 and
// 192 have no text.
constexpr Table build_table() {
    Table t;
    t.put_block(kTokushu);
    t.put(0x0D, "\r");
    for (int code = 0x20; code <= 0x5D; ++code) t.put_code_point(code, char32_t(code));
    t.put_block(kEmoji);
    t.put_block(kKanji);
    // 0x81..0xBF are the half-width forms U+FF61 "｡" .. U+FF9F "ﾟ" in order.
    for (int code = 0x81; code <= 0xBF; ++code) t.put_code_point(code, char32_t(code + 0xFEE0));
    t.put_block(kKigou);
    return t;
}

constexpr Table kTable = build_table();

// The European set: the Japanese table with the codes that differ replaced.
constexpr Table build_european_table() {
    Table t = build_table();
    for (const auto& e : kEuropeanCodes) t.put(e.code, e.text);
    return t;
}

constexpr Table kEuropeanTable = build_european_table();

// Both directions rely on every text standing for one code.
constexpr bool texts_are_unique(const Table& t) {
    for (int a = 0; a < 256; ++a) {
        for (int b = a + 1; b < 256; ++b) {
            if (t.size[a] != 0 && t.at(a) == t.at(b)) return false;
        }
    }
    return true;
}
static_assert(texts_are_unique(kTable));
static_assert(texts_are_unique(kEuropeanTable));

// --- The encoding direction, derived from a table ---------------------------

// One table text, found by its first code point.
struct Candidate {
    char32_t first = 0;
    std::uint8_t code = 0;
    std::uint8_t size = 0;
};

constexpr int count_entries(const Table& table) {
    int n = 0;
    for (int code = 0; code < 256; ++code) n += table.size[code] != 0;
    return n;
}

// Sorted by first code point, longer texts first, so the first candidate
// that matches at a position is the longest.
template <std::size_t N>
constexpr std::array<Candidate, N> build_candidates(const Table& table) {
    std::array<Candidate, N> c{};
    int n = 0;
    for (int code = 0; code < 256; ++code) {
        auto text = table.at(code);
        if (text.empty()) continue;
        c[n++] = {utf8_decode(text).cp, std::uint8_t(code), std::uint8_t(text.size())};
    }
    std::sort(c.begin(), c.end(), [](const Candidate& a, const Candidate& b) {
        return a.first != b.first ? a.first < b.first : a.size > b.size;
    });
    return c;
}

// For an ASCII byte: its code when the one table text starting with it is the
// byte alone; kSlow when a longer text starts with it ("&" of "&hc7");
// kNone when no text starts with it.
constexpr int kNone = -1;
constexpr int kSlow = -2;
template <std::size_t N>
constexpr std::array<int, 128> build_ascii(const std::array<Candidate, N>& candidates) {
    std::array<int, 128> a{};
    for (auto& v : a) v = kNone;
    for (const auto& c : candidates) {
        if (c.first >= 128) continue;
        int& v = a[c.first];
        v = (v == kNone && c.size == 1) ? c.code : kSlow;
    }
    return a;
}

// For the code points below U+10000: the place in the candidates of the first
// candidate starting with each code point, by blocks of 64 code points. The
// block is the code point's bits above the low six, so for a three-byte
// character it is read from the low four bits of its first byte and the low
// six of its second, and the place in the block from its third byte.
constexpr int kNoBlock = 0;
template <std::size_t N>
constexpr int count_blocks(const std::array<Candidate, N>& candidates) {
    std::array<bool, 1024> used{};
    int n = 0;
    for (const auto& c : candidates) {
        if (c.first < 0x10000 && !used[c.first >> 6]) {
            used[c.first >> 6] = true;
            ++n;
        }
    }
    return n;
}

template <std::size_t Blocks>
struct BlockTable {
    std::array<std::uint8_t, 1024> block{};                  // block + 1, or kNoBlock
    std::array<std::array<std::int16_t, 64>, Blocks> first{};  // -1: no candidate
};

template <std::size_t Blocks, std::size_t N>
constexpr BlockTable<Blocks> build_blocks(const std::array<Candidate, N>& candidates) {
    BlockTable<Blocks> t;
    for (auto& b : t.first) b.fill(-1);
    int blocks = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const char32_t cp = candidates[i].first;
        if (cp >= 0x10000) continue;
        auto& block = t.block[cp >> 6];
        if (block == kNoBlock) block = static_cast<std::uint8_t>(++blocks);
        auto& slot = t.first[block - 1][cp & 0x3F];
        if (slot < 0) slot = static_cast<std::int16_t>(i);
    }
    return t;
}

// The three-byte path in match_at takes a candidate of three bytes found in
// the slot of a well-formed sequence as the match. That holds when every such
// candidate is one character of three bytes: then an overlong sequence, whose
// slot is that of a shorter character, finds none.
template <std::size_t N>
constexpr bool three_bytes_are_one_character(const std::array<Candidate, N>& candidates) {
    for (const auto& c : candidates) {
        if (c.size == 3 && (c.first < 0x800 || c.first >= 0x10000)) return false;
    }
    return true;
}

struct Match {
    int code = kNone;          // kNone: nothing matched
    std::size_t length = 1;    // bytes taken from the text
};

// Everything the encoder looks up, derived from one table at compile time.
template <const Table& T>
struct Encoding {
    static constexpr auto candidates = build_candidates<count_entries(T)>(T);
    static constexpr auto ascii = build_ascii(candidates);
    static constexpr int blocks = count_blocks(candidates);
    static_assert(blocks < 256, "block numbers are bytes");
    static constexpr auto block_table = build_blocks<blocks>(candidates);
    static_assert(three_bytes_are_one_character(candidates));

    // The place in the candidates of the first candidate in a block's slot, or -1.
    static int candidate_in(std::size_t block, std::size_t slot) {
        const int b = block_table.block[block];
        return b == kNoBlock ? -1 : block_table.first[b - 1][slot];
    }

    // The first candidate for a code point, or candidates.end().
    static const Candidate* first_candidate(char32_t cp) {
        if (cp < 0x10000) {
            const int i = candidate_in(cp >> 6, cp & 0x3F);
            return i < 0 ? candidates.end() : candidates.begin() + i;
        }
        return std::lower_bound(candidates.begin(), candidates.end(), cp,
                                [](const Candidate& c, char32_t v) { return c.first < v; });
    }

    // The match at any character: the longest candidate that matches. Kept out
    // of line so that match_at, which few characters leave for it, stays short.
    [[gnu::noinline]] static Match match_decoded(std::string_view text, std::size_t pos) {
        const Decoded d = utf8_decode(text.substr(pos));
        if (!d.valid) return {kNone, 1};
        for (const Candidate* c = first_candidate(d.cp); c != candidates.end() && c->first == d.cp;
             ++c) {
            if (c->size == d.length || text.substr(pos, c->size) == T.at(c->code)) {
                return {c->code, c->size};
            }
        }
        return {kNone, d.length};
    }

    // match_decoded, with the two cases that make most of a listing found
    // without decoding: an ASCII character and a three-byte character (kana and
    // most symbols) that is a table text by itself.
    static Match match_at(std::string_view text, std::size_t pos) {
        const auto lead = static_cast<unsigned char>(text[pos]);
        if (lead < 0x80) {
            if (ascii[lead] >= 0) return {ascii[lead], 1};
        } else if (lead >= 0xE0 && lead <= 0xEF && text.size() - pos >= 3) {
            const auto b1 = static_cast<unsigned char>(text[pos + 1]);
            const auto b2 = static_cast<unsigned char>(text[pos + 2]);
            if ((b1 & 0xC0) == 0x80 && (b2 & 0xC0) == 0x80) {
                const int i = candidate_in((lead & 0x0Fu) << 6 | (b1 & 0x3Fu), b2 & 0x3Fu);
                if (i >= 0 && candidates[i].size == 3) return {candidates[i].code, 3};
            }
        }
        return match_decoded(text, pos);
    }
};

using Japanese = Encoding<kTable>;
using European = Encoding<kEuropeanTable>;

const Table& table_of(CharSet set) { return set == CharSet::European ? kEuropeanTable : kTable; }

// Both encoders write in place: a code is one byte for at least one byte of text,
// so the result is never longer than the text.
template <class E>
Bytes encode(std::string_view text) {
    Bytes out(text.size(), '\0');
    char* w = out.data();
    std::size_t pos = 0;
    while (pos < text.size()) {
        const Match m = E::match_at(text, pos);
        if (m.code == kNone) {
            w = std::copy_n(text.data() + pos, m.length, w);
        } else {
            *w++ = static_cast<char>(m.code);
        }
        pos += m.length;
    }
    out.resize(static_cast<std::size_t>(w - out.data()));
    return out;
}

template <class E>
std::optional<Unencodable> encode_checked(std::string_view text, Bytes& out) {
    const std::size_t old_size = out.size();
    out.resize(old_size + text.size());
    char* w = out.data() + old_size;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const Match m = E::match_at(text, pos);
        if (m.code == kNone) {
            out.resize(static_cast<std::size_t>(w - out.data()));
            return Unencodable{pos, std::string(text.substr(pos, m.length))};
        }
        *w++ = static_cast<char>(m.code);
        pos += m.length;
    }
    out.resize(static_cast<std::size_t>(w - out.data()));
    return std::nullopt;
}

std::string block_text(std::span<const CodeText> block, int code) {
    for (const auto& e : block) {
        if (e.code == code) return std::string(e.text);
    }
    return {};
}

}  // namespace

std::string tokushu(int code) { return block_text(kTokushu, code); }
std::string emoji(int code) { return block_text(kEmoji, code); }
std::string kanji(int code) { return block_text(kKanji, code); }
std::string kigou(int code) { return block_text(kKigou, code); }

ChrTable make_chr_table() { return make_chr_table(CharSet::Japanese); }

ChrTable make_chr_table(CharSet set) {
    const Table& table = table_of(set);
    ChrTable t;
    for (int code = 0; code < 256; ++code) t[code] = std::string(table.at(code));
    return t;
}

std::string_view chr(int code) { return chr(code, CharSet::Japanese); }

std::string_view chr(int code, CharSet set) {
    if (code < 0 || code > 255) return {};
    return table_of(set).at(code);
}

Bytes chr_encode(std::string_view text) { return encode<Japanese>(text); }

Bytes chr_encode(std::string_view text, CharSet set) {
    return set == CharSet::European ? encode<European>(text) : encode<Japanese>(text);
}

std::optional<Unencodable> chr_encode_checked(std::string_view text, Bytes& out) {
    return encode_checked<Japanese>(text, out);
}

std::optional<Unencodable> chr_encode_checked(std::string_view text, Bytes& out, CharSet set) {
    return set == CharSet::European ? encode_checked<European>(text, out)
                                    : encode_checked<Japanese>(text, out);
}

}  // namespace quenlo
