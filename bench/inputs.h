#pragma once
// Inputs for the benchmarks: a realistic BASIC program, its body, listing and
// tape, scaled by whole programs of up to 64 KB of body (the most one tape
// record holds), and hex listings of machine code. Everything is generated
// from fixed seeds, so every run measures the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "charset/error_text.h"
#include "charset/result.h"
#include "tape/header.h"
#include "tape/keywords.h"
#include "tape/reader.h"
#include "tape/tokeniser.h"

namespace quenlo::bench {

inline constexpr std::size_t k64K = 64 * 1024;

// Small deterministic generator (xorshift32); the same seed, the same program.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : s_(seed ? seed : 1u) {}
    std::uint32_t next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
    template <class T, std::size_t N>
    const T& pick(const T (&items)[N]) { return items[next() % N]; }

private:
    std::uint32_t s_;
};

// Text of a string literal or comment as a listing shows it: letters, digits,
// half-width kana with their voicing marks, and the machine's graphic symbols.
inline std::string literal_text(Dice& d, int length) {
    static const char* const kana[] = {"ｱ", "ｲ", "ｳ", "ｴ", "ｵ", "ｶ", "ｷ", "ｸ", "ｹ", "ｺ", "ｻ", "ｼ",
                                       "ｽ", "ﾀ", "ﾁ", "ﾂ", "ﾃ", "ﾄ", "ﾅ", "ﾆ", "ﾊ", "ﾋ", "ﾏ", "ﾐ",
                                       "ﾗ", "ﾘ", "ﾙ", "ﾚ", "ﾛ", "ﾜ", "ｦ", "ﾝ", "ﾞ", "ﾟ", "ｰ", "｡"};
    static const char* const graphics[] = {"▐", "▄", "●", "♥", "♠", "♦", "♣", "╋", "┏", "┓",
                                           "┗", "┛", "━", "┃", "◢", "◣", "◤", "◥", "▓", "◯",
                                           "日", "円", "¥", "←", "↑", "_", "&hc7", "㊤", "π"};
    static const char ascii[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789  .,!?-+*/=$#%()[]<>;";
    std::string s;
    for (int i = 0; i < length; ++i) {
        const int kind = d.below(10);
        if (kind < 5)
            s += ascii[d.below(static_cast<int>(sizeof ascii - 1))];
        else if (kind < 8)
            s += d.pick(kana);
        else
            s += d.pick(graphics);
    }
    return s;
}

// One statement of the kinds BASIC programs for the machine are made of.
inline std::string statement(Dice& d, int line) {
    static const char* const vars[] = {"A", "B", "C", "I", "J", "X", "Y", "S", "HP", "SC"};
    static const char* const ops[] = {"=", "<>", "<", ">", "<=", ">="};
    auto num = [&](int n) { return std::to_string(d.below(n)); };
    auto var = [&] { return std::string(d.pick(vars)); };
    auto target = [&] { return std::to_string((line / 10 + 1 + d.below(40)) * 10); };
    switch (d.below(16)) {
    case 0:
        return "PRINT \"" + literal_text(d, 4 + d.below(16)) + "\"";
    case 1:
        return "PRINT \"" + literal_text(d, 3 + d.below(8)) + "\";" + var() + ";\"" +
               literal_text(d, 2 + d.below(6)) + "\"";
    case 2:
        return "FOR " + var() + "=1 TO " + num(100) + (d.below(3) ? "" : " STEP " + num(5));
    case 3:
        return "NEXT " + var();
    case 4:
        return "IF " + var() + d.pick(ops) + num(50) + " THEN " + target();
    case 5:
        return "IF " + var() + "=0 THEN GOTO " + target();
    case 6:
        return var() + "=" + var() + "+" + var() + "*" + num(9) + "-" + var() + "/" + num(7);
    case 7:
        return var() + "=INT(RND(1)*" + num(40) + ")+1";
    case 8:
        return "Y=SIN(X*π/180)*" + num(20) + "+COS(X*π/90)";
    case 9:
        return "DATA " + num(256) + ",-" + num(100) + "," + literal_text(d, 2) + ",\"" +
               literal_text(d, 3 + d.below(5)) + "\"";
    case 10:
        return "REM " + literal_text(d, 6 + d.below(20));
    case 11:
        return "POKE 53248+" + var() + ",PEEK(4608+" + var() + ")";
    case 12:
        return "CURSOR " + num(40) + "," + num(25) + ":PRINT \"" + literal_text(d, 1 + d.below(6)) + "\"";
    case 13:
        return "GOSUB " + target() + ":" + var() + "=" + var() + "+1:RETURN";
    case 14:
        return "A$=LEFT$(B$," + num(9) + ")+CHR$(" + num(256) + ")+MID$(C$,2,3)";
    default:
        return "READ " + var() + "," + var() + ":RESTORE";
    }
}

// A typed line: number, space, one to three statements.
inline std::string program_line(Dice& d, int line) {
    std::string s = std::to_string(line) + " " + statement(d, line);
    for (int more = d.below(3); more > 0; --more) {
        s += ':';
        s += statement(d, line);
    }
    return s;
}

[[noreturn]] inline void fail(const char* what, const Error& e) {
    std::fprintf(stderr, "bench input: %s: line %d: %s\n", what, e.line, english_message(e).c_str());
    std::abort();
}

// One program whose body fills a tape record: lines are added while the body
// stays within 65535 bytes.
struct Chunk {
    std::string listing;  // as the tape reader shows it, CR after every line
    Bytes body;
};

inline Chunk make_chunk(std::uint32_t seed, const KeywordTable& cmd) {
    Dice d(seed);
    std::string typed;
    std::size_t body_size = 2;  // the end marker
    for (int line = 10;; line += 10) {
        const std::string text = program_line(d, line) + "\r";
        auto one = make_body(text, cmd);
        if (!one) fail("a generated line is refused", one.error());
        const std::size_t record = one->size() - 2;
        if (body_size + record > kMaxBodySize) break;
        typed += text;
        body_size += record;
    }
    auto body = make_body(typed, cmd);
    if (!body) fail("the generated program is refused", body.error());
    auto tape = make_tape(Header{}, *body);
    if (!tape) fail("the generated body makes no tape", tape.error());
    const auto* p = reinterpret_cast<const std::uint8_t*>(tape->data());
    auto read = read_tape({p, tape->size()}, cmd);
    if (!read) fail("the generated tape does not read", read.error());
    return {std::move(read->listing), std::move(*body)};
}

// `programs` programs of one full record each, one after another.
struct Program {
    std::vector<Chunk> chunks;
    std::string listing;                  // every chunk's listing, in order
    std::vector<std::size_t> listing_at;  // where each chunk's listing starts, then the end
    std::string tape;                     // one record per chunk
    std::size_t body_bytes = 0;           // sum of the bodies
    std::string literals;                 // texts of string literals and comments
};

inline Program make_program(int programs) {
    const KeywordTable cmd = set_comand();
    Program p;
    for (int i = 0; i < programs; ++i) {
        Chunk c = make_chunk(0x5EED0000u + static_cast<std::uint32_t>(i), cmd);
        p.listing_at.push_back(p.listing.size());
        p.listing += c.listing;
        Header h;
        h.name = "BENCH";
        auto tape = make_tape(h, c.body);
        if (!tape) fail("make_tape", tape.error());
        p.tape += *tape;
        p.body_bytes += c.body.size();
        p.chunks.push_back(std::move(c));
    }
    p.listing_at.push_back(p.listing.size());
    // What chr_encode sees in a program: the texts between double quotes and
    // after REM, as much of them as there is body.
    Dice d(0xC0DEu);
    while (p.literals.size() < p.body_bytes) p.literals += literal_text(d, 4 + d.below(16));
    p.literals.resize(p.body_bytes);
    while (!p.literals.empty() && (static_cast<unsigned char>(p.literals.back()) & 0xC0u) == 0x80u)
        p.literals.pop_back();
    if (!p.literals.empty() && static_cast<unsigned char>(p.literals.back()) >= 0xC0u) p.literals.pop_back();
    return p;
}

// A hex listing of about `bytes` characters: 16 bytes of machine code to a
// line, each line with its address, as the tape reader shows a machine-code
// tape; several tapes' worth one after another when it is larger than one.
inline std::string make_hex_listing(std::size_t bytes) {
    Dice d(0x4E58u);
    std::string out;
    unsigned address = 0x1200;
    static constexpr char digits[] = "0123456789ABCDEF";
    while (out.size() < bytes) {
        out += digits[(address >> 12) & 0xF];
        out += digits[(address >> 8) & 0xF];
        out += digits[(address >> 4) & 0xF];
        out += digits[address & 0xF];
        for (int i = 0; i < 16; ++i) {
            const auto b = d.next() & 0xFFu;
            out += ' ';
            out += digits[b >> 4];
            out += digits[b & 0xF];
        }
        out += '\r';
        address = (address + 16) & 0xFFFFu;
    }
    return out;
}

}  // namespace quenlo::bench
