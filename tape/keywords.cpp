#include "tape/keywords.h"

#include <array>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "tape/keyword_scan.h"

namespace quenlo {
namespace {

struct Keyword {
    int token;
    std::string_view text;
};

// The MZ80 BASIC tokens. A keyword holds its opening parenthesis where the
// machine stores one with it; 0xA8-0xAC, 0xCC-0xCE, 0xDC-0xF1 and 0xF3-0xFE
// are no keywords, and 0xFF is the constant π, not a token.
constexpr Keyword kKeywords[] = {
    {0x80, "REM"},
    {0x81, "DATA"},
    {0x82, "LIST"},
    {0x83, "RUN"},
    {0x84, "NEW"},
    {0x85, "PRINT"},
    {0x86, "LET"},
    {0x87, "FOR"},
    {0x88, "IF"},
    {0x89, "GOTO"},
    {0x8A, "READ"},
    {0x8B, "GOSUB"},
    {0x8C, "RETURN"},
    {0x8D, "NEXT"},
    {0x8E, "STOP"},
    {0x8F, "END"},
    {0x90, "ON"},
    {0x91, "LOAD"},
    {0x92, "SAVE"},
    {0x93, "VERIFY"},
    {0x94, "POKE"},
    {0x95, "DIM"},
    {0x96, "DEF FN"},
    {0x97, "INPUT"},
    {0x98, "RESTORE"},
    {0x99, "CLR"},
    {0x9A, "MUSIC"},
    {0x9B, "TEMPO"},
    {0x9C, "USR("},
    {0x9D, "WOPEN"},
    {0x9E, "ROPEN"},
    {0x9F, "CLOSE"},
    {0xA0, "BYE"},
    {0xA1, "LIMIT"},
    {0xA2, "CONT"},
    {0xA3, "SET"},
    {0xA4, "RESET"},
    {0xA5, "GET"},
    {0xA6, "INP#"},
    {0xA7, "OUT#"},
    {0xAD, "THEN"},
    {0xAE, "TO"},
    {0xAF, "STEP"},
    {0xB0, "><"},
    {0xB1, "<>"},
    {0xB2, "=<"},
    {0xB3, "<="},
    {0xB4, "=>"},
    {0xB5, ">="},
    {0xB6, "="},
    {0xB7, ">"},
    {0xB8, "<"},
    {0xB9, "AND"},
    {0xBA, "OR"},
    {0xBB, "NOT"},
    {0xBC, "+"},
    {0xBD, "-"},
    {0xBE, "*"},
    {0xBF, "/"},
    {0xC0, "LEFT$("},
    {0xC1, "RIGHT$("},
    {0xC2, "MID$("},
    {0xC3, "LEN("},
    {0xC4, "CHR$("},
    {0xC5, "STR$("},
    {0xC6, "ASC("},
    {0xC7, "VAL("},
    {0xC8, "PEEK("},
    {0xC9, "TAB("},
    {0xCA, "SPC("},
    {0xCB, "SIZE"},
    {0xCF, "\u2191"},  // ↑, the power operator
    {0xD0, "RND("},
    {0xD1, "SIN("},
    {0xD2, "COS("},
    {0xD3, "TAN("},
    {0xD4, "ATN("},
    {0xD5, "EXP("},
    {0xD6, "INT("},
    {0xD7, "LOG("},
    {0xD8, "LN("},
    {0xD9, "ABS("},
    {0xDA, "SGN("},
    {0xDB, "SQR("},
    {0xF2, "CURSOR"},
};

// Keywords that contain a keyword of lower index go before the index order,
// or the shorter one would cut them up: CURSOR holds OR, RESET holds SET,
// CONT holds ON, VERIFY holds IF. THEN has always gone first.
constexpr int kFirst[] = {0xF2 - 0x80, 0xAD - 0x80, 0xA4 - 0x80, 0xA2 - 0x80, 0x93 - 0x80};
// Tokens above 0xDB are found only through kFirst.
constexpr int kLastInOrder = 91;

}  // namespace

KeywordTable set_comand() {
    KeywordTable cmd;
    for (const auto& k : kKeywords) cmd[k.token - 0x80] = std::string(k.text);
    return cmd;
}

Bytes cmd_change(std::string_view text, const KeywordTable& cmd) {
    const KeywordScanner scanner(cmd);
    Bytes out;
    out.reserve(text.size());
    scanner.append_code(text, out);
    return out;
}

// --- KeywordScanner --------------------------------------------------------

KeywordScanner::KeywordScanner(const KeywordTable& cmd) {
    auto add = [this](std::string_view text, int index) {
        if (text.empty()) return;
        Pattern p;
        for (unsigned char c : text) p.text += static_cast<char>(fold(c));
        p.token = static_cast<char>(0x80 + index);
        by_first_[static_cast<unsigned char>(p.text[0])].push_back(
            static_cast<std::uint32_t>(patterns_.size()));
        patterns_.push_back(std::move(p));
    };
    for (int index : kFirst) add(cmd[index], index);
    for (int index = 0; index <= kLastInOrder; ++index) {
        bool early = false;
        for (int f : kFirst) early = early || f == index;
        if (early) continue;
        // While a listing is tokenised the REM marker stands for entry 0.
        if (index == 0) add(kRemMarker, 0);
        add(cmd[index], index);
    }
}

void KeywordScanner::append_code(std::string_view code, Bytes& out) const {
    units_.assign(code.begin(), code.end());
    for (auto& u : units_) u &= 0xFF;  // char may be signed
    append_units(units_, out);
}

void KeywordScanner::append_units(const std::vector<std::uint16_t>& units, Bytes& out) const {
    const std::size_t size = units.size();
    found_.clear();
    for (std::size_t at = 0; at < size; ++at) {
        if (units[at] >= kTokenFlag) continue;
        for (std::uint32_t rank : by_first_[fold(static_cast<unsigned char>(units[at]))]) {
            const std::string& text = patterns_[rank].text;
            if (size - at < text.size()) continue;
            std::size_t k = 1;
            while (k < text.size() && units[at + k] < kTokenFlag &&
                   fold(static_cast<unsigned char>(units[at + k])) ==
                       static_cast<unsigned char>(text[k])) {
                ++k;
            }
            if (k == text.size()) found_.push_back({rank, static_cast<std::uint32_t>(at)});
        }
    }
    if (found_.empty()) {
        for (auto u : units) out += static_cast<char>(u & 0xFF);
        return;
    }
    std::sort(found_.begin(), found_.end(), [](const Occurrence& a, const Occurrence& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.at < b.at;
    });
    taken_.assign(size, 0);
    used_.assign(size, false);
    for (const auto& f : found_) {
        const std::size_t length = patterns_[f.rank].text.size();
        bool untouched = true;
        for (std::size_t k = 0; untouched && k < length; ++k) untouched = !used_[f.at + k];
        if (!untouched) continue;
        for (std::size_t k = 0; k < length; ++k) used_[f.at + k] = true;
        taken_[f.at] = f.rank + 1;
    }
    for (std::size_t at = 0; at < size;) {
        if (taken_[at] != 0) {
            const Pattern& p = patterns_[taken_[at] - 1];
            out += p.token;
            at += p.text.size();
        } else {
            out += static_cast<char>(units[at] & 0xFF);
            ++at;
        }
    }
}

}  // namespace quenlo
