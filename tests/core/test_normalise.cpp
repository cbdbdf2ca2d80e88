#include "charset/error_text.h"
#include "charset/normalise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "charset/chr_table.h"
#include "charset/utf8.h"
#include "tape/keywords.h"

using namespace quenlo;

namespace {

struct TextCase {
    std::string in;
    std::string out;
};

const std::string M(kRemMarker);

TEST(MojiChange, DigitsLettersMisspellingsAndEscapes) {
    const TextCase cases[] = {
        {"", ""},
        {"\uFF50\uFF52\uFF49\uFF4E\uFF54 \uFF11\uFF12", "PRINT 12"},  // ｐｒｉｎｔ １２
        {"\uFF21\uFF22\uFF3A", "ABZ"},                                // full-width capitals
        {"print \"abc\"", "PRINT \"ABC\""},                           // strings too
        {"g0t0 100", "GOTO 100"},
        {"GOT0", "GOTO"},
        {"g0To", "GOTO"},
        {"p0ke 1,2", "POKE 1,2"},
        {"g\uFF10t\uFF10", "GOTO"},               // full-width digits count as zero
        {"\uFF27\uFF10\uFF34\uFF10", "GOTO"},     // Ｇ０Ｔ０: full-width letters count too
        {"\uFF27" "0T0", "GOTO"},                  // Ｇ0T0, else it would read back as G0T0
        {"\uFF50\uFF10\uFF2B\uFF25", "POKE"},
        {"G0T0T0", "GOTOT0"},
        {"GG0T00", "GGOTO0"},
        {"GO", "GO"},
        {"&Hc7", "&hc7"},
        {"&HCA&hD6&Hd7&hd8&hf9", "&hca&hd6&hd7&hd8&hf9"},
        {"&\uFF28\uFF43\uFF17", "&hc7"},          // &Ｈｃ７
        {"&HC8&HC", "&HC8&HC"},                   // not escapes
        {"&&hc7", "&&hc7"},
        {"\u30A2\u30A4", "\uFF71\u30A4"},         // only ア here; kana_change does the rest
        {"'\u3000", " "},
        {"A'\u3000B", "A B"},
        {"''\u3000", "' "},
        {"\u3000", "\u3000"},                     // a lone ideographic space stays
        {"\u65E5\u672C\uFF71\u2190_", "\u65E5\u672C\uFF71\u2190_"},
        {"a\xFF" "b", "A\xFF" "B"},               // bytes that are not UTF-8 stay
    };
    for (const auto& c : cases) {
        EXPECT_EQ(moji_change(c.in), c.out) << c.in;
    }
}

TEST(KanaChange, KanaToHalfWidth) {
    const TextCase cases[] = {
        {"", ""},
        {"\u30AB\u30CA", "\uFF76\uFF85"},          // カナ
        {"\u304B\u306A", "\uFF76\uFF85"},          // かな
        {"\u30AC", "\uFF76\uFF9E"},                // ガ
        {"\u30D1", "\uFF8A\uFF9F"},                // パ
        {"\u30D2\u3072", "\uFF8B\uFF8B"},          // ヒ ひ
        {"\u30DF\u307F", "\uFF90\uFF90"},          // ミ み
        {"\u30FC\u3002\u3001\u30FB", "\uFF70\uFF61\uFF64\uFF65"},
        {"\u30F2\u30F3\u30C3\u30E7", "\uFF66\uFF9D\uFF6F\uFF6E"},  // ヲンッョ
        {"\u30EC\u30E0", "\uFF9A\uFF91"},          // the REM marker's letters
        // The ra row, voiced and semi-voiced hiragana, ヴ ゔ ゎ ヮ are converted too.
        {"\u3089\u308D\u30E9\u30ED", "\uFF97\uFF9B\uFF97\uFF9B"},
        {"\u304C\u3065\u307C", "\uFF76\uFF9E\uFF82\uFF9E\uFF8E\uFF9E"},  // が づ ぼ
        {"\u307D", "\uFF8E\uFF9F"},                // ぽ
        {"\u30F4\u3094", "\uFF73\uFF9E\uFF73\uFF9E"},
        {"\u308E\u30EE", "\uFF9C\uFF9C"},
        {"PRINT \u3042:\u65E5", "PRINT \uFF71:\u65E5"},
        {"\u3000\u3090\u30F0\u30F5", "\u3000\u3090\u30F0\u30F5"},  // no half-width form
        {"\xE3\x81", "\xE3\x81"},                  // a cut sequence stays
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kana_change(c.in), c.out) << c.in;
    }
}

// Every kana an input method types reaches the character table; the few
// archaic ones without a half-width form stay as they are.
TEST(KanaChange, EveryKanaReachesTheTableOrStays) {
    const std::u32string unchanged = U"ゐゑゕゖヰヱヵヶヷヸヹヺ";
    for (char32_t cp = 0x3041; cp <= 0x30FC; ++cp) {
        if (cp > 0x3096 && cp < 0x30A1) continue;  // marks between the blocks
        if (cp == 0x30FB || cp == 0x30FC || cp == 0x30A0) continue;
        char buf[4];
        const std::string kana(buf, utf8_encode(cp, buf));
        const std::string half = kana_change(kana);
        if (unchanged.find(cp) != std::u32string::npos) {
            EXPECT_EQ(half, kana) << std::hex << static_cast<unsigned>(cp);
            continue;
        }
        Bytes codes;
        EXPECT_FALSE(chr_encode_checked(half, codes).has_value()) << std::hex << static_cast<unsigned>(cp);
        EXPECT_TRUE(codes.size() == 1 || codes.size() == 2) << std::hex << static_cast<unsigned>(cp);
        if (cp < 0x30A1) {
            char kb[4];
            EXPECT_EQ(half, kana_change(std::string(kb, utf8_encode(cp + 0x60, kb))))
                << "hiragana and katakana differ at " << std::hex << static_cast<unsigned>(cp);
        }
    }
}

// The tokeniser normalises a line at a time in one pass, and returns a line
// that stays as it is without writing it: it gives what moji_change and
// kana_change give, tabs as spaces, wherever a change stands in the line
// (the lines are read sixteen bytes at a time, the rest byte by byte).
TEST(NormaliseLine, GivesWhatMojiChangeAndKanaChangeGive) {
    const std::string pieces[] = {
        "10 PRINT \"ABC\"", "GOTO 10", "GOSUB", "G0T0", "GOT0", "G0TO", "P0KE", "POKE", "PEEK", "Ｇ０Ｔ０",
        "ＧＯＴ０", "Ｐ０ＫＥ", "&HC7", "&hc7", "&Hc7", "&H1F", "&ｈｃ７", "'\u3000", "'", "\u3000", "\t", "print",
        "g0t0", "p0ke", "あ", "ア", "ｱ", "が", "ヴ", "ー", "、", "・", "ｰ", "ﾟ", "Ａ", "ｚ", "０", "π", "↑", "¥",
        "♣", "円", "\xE3", "\xE3\x81", "\xEF\xBC", "\xEF", "\xFF", "\xC3", "{", "REM", "DATA", ":", " ", "x",
        "G", "P", "O", "o", "T", "t", "0", "K", "E", "&", "H", "h", "C", "c", "7",
    };
    std::string buffer;
    auto expect_same = [&buffer](const std::string& line) {
        for (const CharSet set : {CharSet::Japanese, CharSet::European}) {
            std::string expected = kana_change(moji_change(line, set));
            std::replace(expected.begin(), expected.end(), '\t', ' ');
            ASSERT_EQ(normalise_line(line, set, buffer), expected) << line;
        }
    };
    // Each change at every place of a block and of the bytes after the last.
    const std::string changes[] = {"P０KE", "Ｐ０ＫＥ", "G０T０", "GＯＴ０", "GOＴ０", "GOT０", "G0T0", "GOT0",
                                   "G0TO", "g0t0", "&ｈｃ７", "&HC7", "&hC7", "'\u3000", "あ", "ア", "ー",
                                   "Ａ", "ｚ", "０", "\t", "a"};
    for (const std::string& change : changes) {
        for (std::size_t at = 0; at < 40; ++at) {
            expect_same(std::string(at, 'X') + change + std::string(20, 'Y'));
            expect_same(std::string(at, 'X') + change);
        }
    }
    std::mt19937 random(7);
    for (int round = 0; round < 4000; ++round) {
        std::string line;
        const int count = std::uniform_int_distribution<int>(0, 24)(random);
        for (int k = 0; k < count; ++k) {
            line += pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(random)];
        }
        expect_same(line);
    }
}

// Each character alone, as the checker sizes the characters of a line.
TEST(NormaliseLine, SizeOfOneCharacter) {
    char buf[4];
    for (char32_t cp = 1; cp < 0x10000; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        const std::string c(buf, utf8_encode(cp, buf));
        ASSERT_EQ(normalised_size(c), kana_change(moji_change(c)).size()) << std::hex << static_cast<unsigned>(cp);
    }
    for (const std::string c : {"\xFF", "\xE3", "\x80", "\U0001F137"}) {
        EXPECT_EQ(normalised_size(c), kana_change(moji_change(c)).size()) << c;
    }
}

TEST(RemCheck, MarksRemOutsideStringsCommentsAndDataLists) {
    const TextCase cases[] = {
        {"", ""},
        {"PRINT \"REM\":REM HI", "PRINT \"REM\":" + M + " HI"},
        {"rem", M},
        {"PREMIUM", "P" + M + "IUM"},
        {"A=1:RE", "A=1:RE"},
        {"REM A REM B", M + " A REM B"},               // a comment runs to its colon
        {"REM A:REM B", M + " A:" + M + " B"},
        {"REM \"A:REM B\"", M + " \"A:" + M + " B\""},  // quotes do not guard a comment
        {"PRINT \"A:REM", "PRINT \"A:REM"},            // unclosed string to the end
        {"DATA REM,1", "DATA REM,1"},
        {"DATA \"A:REM\",REM:REM X", "DATA \"A:REM\",REM:" + M + " X"},
        {"DATA 1:PRINT:REM", "DATA 1:PRINT:" + M},
        {"XDATA REM", "XDATA REM"},                    // DATA inside a word, as a token
        {"DATA \"A:REM", "DATA \"A:REM"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(REM_Check(c.in), c.out) << c.in;
    }
}

struct BytesCase {
    std::string in;
    Bytes out;
};

TEST(CmdChange, KeywordsBecomeTokensInTheirOrder) {
    const KeywordTable cmd = set_comand();
    const BytesCase cases[] = {
        {"", ""},
        {"CURSOR 1,2", "\xF2 1,2"},
        {"cursor", "\xF2"},
        {"GOTO 10", "\x89 10"},
        {"A=B", "A\xB6" "B"},
        {">=", "\xB5"},
        {"A<=>B", "A\xB3\xB7" "B"},
        {"RESET 1,2", "\xA4 1,2"},
        {"CONT", "\xA2"},
        {"VERIFY", "\x93"},
        {"SET", "\xA3"},
        {"NOTO", "NO\xAE"},            // TO goes before NOT
        {"FORI=1TO10STEP2", "\x87I\xB6" "1\xAE" "10\xAF" "2"},
        {"IF A THEN 10", "\x88 A \xAD 10"},
        {"DEF FNA(X)", "\x96" "A(X)"},
        {"LEFT$(A$,1)", "\xC0" "A$,1)"},
        {"LEFT$", "LEFT$"},
        {"INPUT#1", "\x97#1"},
        {"INP#1", "\xA6" "1"},
        {"2\u21913", "2\xCF" "3"},
        {"PRINTPRINT", "\x85\x85"},
        {M + " HI", "\x80 HI"},          // the REM marker stands for REM
        {"\u65E5", "\u65E5"},          // other text stays
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cmd_change(c.in, cmd), c.out) << c.in;
    }
}

// No keyword is cut up by one replaced before it: each alone, in either case,
// is its one token.
TEST(CmdChange, EveryKeywordIsOneToken) {
    const KeywordTable cmd = set_comand();
    for (int index = 0; index < 129; ++index) {
        if (cmd[index].empty()) continue;
        const Bytes token(1, static_cast<char>(0x80 + index));
        EXPECT_EQ(cmd_change(cmd[index], cmd), token) << cmd[index];
        std::string lower = cmd[index];
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(cmd_change(lower, cmd), token) << lower;
    }
}

// cmd_change is one pass over the text; it must give what replacing keyword
// after keyword, each case-insensitively from left to right, gives.
Bytes replace_one_by_one(std::string_view text, const KeywordTable& cmd) {
    std::vector<int> units(text.begin(), text.end());  // < 0: a token
    for (int& u : units) u &= 0xFF;
    auto replace = [&](std::string_view keyword, int token) {
        std::vector<int> next;
        for (std::size_t i = 0; i < units.size();) {
            bool hit = !keyword.empty() && i + keyword.size() <= units.size();
            for (std::size_t k = 0; hit && k < keyword.size(); ++k) {
                const int u = units[i + k];
                hit = u >= 0 && std::toupper(u) == static_cast<unsigned char>(keyword[k]);
            }
            if (hit) {
                next.push_back(-token);
                i += keyword.size();
            } else {
                next.push_back(units[i++]);
            }
        }
        units = next;
    };
    for (int index : {114, 45, 36, 34, 19}) replace(cmd[index], 0x80 + index);
    for (int index = 0; index <= 91; ++index) {
        if (index == 0) replace(kRemMarker, 0x80);
        replace(cmd[index], 0x80 + index);
    }
    Bytes out;
    for (int u : units) out += static_cast<char>(u < 0 ? -u : u);
    return out;
}

TEST(CmdChange, OnePassGivesWhatReplacingOneByOneGives) {
    const KeywordTable cmd = set_comand();
    // Fragments that make keywords overlap and hide inside each other.
    const std::string pieces[] = {"CURSOR", "THEN", "RESET", "CONT", "VERIFY", "NOT", "TO",
                                  "ON", "OR", "SET", "IF", "DATA", "REM", M,   "<",   ">",
                                  "=",  "R",  "E",   "T",  "N",  "O",  "S",  "ST", "EP",
                                  "a",  "d",  "↑", "DEF", " FN", "$(", "(",  "IN", "P#"};
    std::mt19937 rng(5);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const auto n = rng() % 12;
        for (unsigned i = 0; i < n; ++i) text += pieces[rng() % std::size(pieces)];
        EXPECT_EQ(cmd_change(text, cmd), replace_one_by_one(text, cmd)) << text;
    }
}

TEST(CmdChange, AProducedTokenTakesPartInNoLaterMatch) {
    KeywordTable cmd = set_comand();
    cmd[10] = "\x85X";  // a later entry holding PRINT's token byte
    EXPECT_EQ(cmd_change("PRINTX", cmd), "\x85X");
    EXPECT_EQ(cmd_change("\x85X", cmd), Bytes(1, '\x8A'));
}

TEST(DQChange, StringsAndDataAsCodesTheRestAsTokens) {
    const KeywordTable cmd = set_comand();
    const BytesCase cases[] = {
        {"", ""},
        {"PRINT \"\uFF71\"", "\x85 \x22\x91\x22"},
        {"PRINT \"PRINT\"", "\x85 \"PRINT\""},
        {"A=B", "A\xB6" "B"},
        {"PRINT \"AB", "\x85 \"AB"},                           // unclosed: kept, no quote added
        {"\"", "\""},
        {"PRINT \"A\";B$;\"C", "\x85 \"A\";B$;\"C"},
        {"PRINT \"&hc7_\u2190\"", "\x85 \"\xC7\xC4\x5F\""},
        {"A=&hc7+&hf9", "A\xB6&HC7\xBC&HF9"},                  // escapes in code read back as typed
        {"X=X*\u03C0/180", "X\xB6X\xBE\xFF\xBF" "180"},        // π is the byte 0xFF
        {"\u03C0\u03C0", "\xFF\xFF"},
        {"2\u21913", "2\xCF" "3"},
        {"DATA 17,-41", "\x81 17,-41"},                        // DATA holds characters
        {"DATA PRINT,\uFF71,\u03C0", "\x81 PRINT,\x91,\xFF"},
        {"DATA \uFF71,\"\uFF72:\":PRINT", "\x81 \x91,\"\x92:\":\x85"},
        {"XDATA 1", "X\x81 1"},
        {"DATA \"A:B", "\x81 \"A:B"},
        {"A=1:DATA 1:B=2", "A\xB6" "1:\x81 1:B\xB6" "2"},
        {"PRINT \"DATA\"", "\x85 \"DATA\""},
    };
    for (const auto& c : cases) {
        const auto r = DQ_Change(c.in, cmd);
        ASSERT_TRUE(r.ok()) << c.in << ": " << english_message(r.error());
        EXPECT_EQ(*r, c.out) << c.in;
    }
}

TEST(DQChange, RefusesWhatCannotBeStored) {
    const KeywordTable cmd = set_comand();
    const TextCase cases[] = {
        {"PRINT \"\u672C\"", "the character \"\u672C\" has no MZ80 code"},
        {"PRINT \"A\u3000\"", "the character U+3000 has no MZ80 code"},
        {"PRINT \"\t\"", "the character U+0009 has no MZ80 code"},
        {"PRINT \"^\"", "the character \"^\" has no MZ80 code"},
        {"PRINT \"~\"", "the character \"~\" has no MZ80 code"},
        {"PRINT \"\u263A\"", "the character \"\u263A\" has no MZ80 code"},
        {"DATA \u672C", "the character \"\u672C\" has no MZ80 code"},
        {"A=\uFF71", "the character \"\uFF71\" cannot stand outside a string, comment or DATA list"},
        {"A=\u65E5", "the character \"\u65E5\" cannot stand outside a string, comment or DATA list"},
        {"A_B", "the character \"_\" cannot stand outside a string, comment or DATA list"},
        {"A\u2190", "the character \"\u2190\" cannot stand outside a string, comment or DATA list"},
        {"A^2", "the character \"^\" has no MZ80 code"},
        {"A=\u672C", "the character \"\u672C\" has no MZ80 code"},
        {"A=a", "the character \"a\" has no MZ80 code"},
        {"A=&hc", "the character \"h\" has no MZ80 code"},
        {"\"A\":\u3000", "the character U+3000 has no MZ80 code"},
        {"A\xC3", "the byte 0xC3 is not UTF-8 text"},
    };
    for (const auto& c : cases) {
        const auto r = DQ_Change(c.in, cmd);
        ASSERT_FALSE(r.ok()) << c.in;
        EXPECT_EQ(english_message(r.error()), c.out) << c.in;
        EXPECT_EQ(r.error().line, 0);
    }
}

}  // namespace
