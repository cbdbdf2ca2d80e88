#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "charset/chr_table.h"
#include "charset/error_text.h"
#include "tape/keywords.h"
#include "tape/text_io.h"
#include "tape/tokeniser.h"

using namespace quenlo;

namespace {

bool pure_ascii(const std::string& text) {
    for (unsigned char c : text) {
        if ((c < 0x20 || c > 0x7E) && c != '\r' && c != '\n' && c != '\t') return false;
    }
    return true;
}

std::string body_or_refusal(const std::string& listing) {
    const Result<Bytes> body = make_body(listing, set_comand());
    return body ? *body : "refused: " + english_message(body.error());
}

}  // namespace

TEST(TextIo, NameFromFileName) {
    struct Case {
        const char* file;
        const char* name;
    };
    const Case cases[] = {
        {"prog.bas.txt", "prog"}, {".hidden", ""},           {"README", "README"},
        {"GAME.text", "GAME"},    {"dir.d/prog.txt", "prog"}, {"/tmp/x/ゲーム.txt", "ゲーム"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(name_from_file_name(c.file), c.name) << c.file;
}

TEST(TextIo, EscapeExport) {
    struct Case {
        std::string listing;
        std::optional<std::string> written;  // nothing: refused
    };
    const Case cases[] = {
        {"\uFF71", "{91}"},                   // half-width kana a is code 0x91
        {"\uFF91", "{B1}"},
        {"\u2590", "{C1}"},                   // graphic code 0xC1
        {"\u32A6\U0001F152", "{11}{16}"},
        {"\u237E\u2AE9", "{60}{6F}"},
        {"\u00A3\u25E5", "{7E}{FE}"},
        {"_", "{C4}"},
        {"\u263A\uFE0E", "{68}"},
        // Every character outside ASCII, π and ↑ among them.
        {"\u2191\u2190\u65E5\u5186\u00A5\u03C0", "{5E}{5F}{70}{7C}{7D}{FF}"},
        {"10 A=2\u21913*\u03C0\r", "10 A=2{5E}3*{FF}\r"},
        {"10 PRINT \"ABC\"\r20 END\r", "10 PRINT \"ABC\"\r20 END\r"},
        {"10 PRINT \"\uFF71\u2590\"\r", "10 PRINT \"{91}{C1}\"\r"},
        // Lower-case "&hc7" is the character; upper case in code is a hex constant.
        {"&hca&hd6&hd7&hd8&hf9", "{CA}{D6}{D7}{D8}{F9}"},
        {"10 A=&HC7:POKE &HD600,1\r", "10 A=&HC7:POKE &HD600,1\r"},
        {"10 A=&hc7:B=&Hc7\r", "10 A={C7}:B=&Hc7\r"},
        {"10 PRINT \"&hc7&HC7\"\r", "10 PRINT \"{C7}&HC7\"\r"},
        // In a DATA list the tokeniser takes any letter case for the character.
        {"10 DATA &HC7,\"&Hca\":A=&HC7\r", "10 DATA {C7},\"{CA}\":A=&HC7\r"},
        {"10 data &hD6\r20 X=&HD6\r", "10 data {D6}\r20 X=&HD6\r"},
        {"&h", "&h"},
        // What the tokeniser's normalisation turns into a character with a code.
        {"10 PRINT \"\u3042\u30AB\"\r", "10 PRINT \"{91}{96}\"\r"},
        {"10 PRINT \"\uFF21\uFF11\"\r", "10 PRINT \"A1\"\r"},
        {"10 PRINT \"'\u3000X\"\r", "10 PRINT \" X\"\r"},
        {"\xEF\xBB\xBF" "10 END\r", "10 END\r"},
        // Line breaks and tabs stay.
        {"10 A=1\r\n20\tB=2\n", "10 A=1\r\n20\tB=2\n"},
        {"", ""},
        // No MZ80 code at all.
        {"\u263A", std::nullopt},             // without the selector it is no table text
        {"10 END\r20 PRINT \"\u672C\"\r", std::nullopt},
        {"\x01", std::nullopt},
        {"\xFF", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listing);
        const Result<std::string> out = aki_escape(c.listing);
        ASSERT_EQ(out.ok(), c.written.has_value());
        if (out) {
            EXPECT_EQ(*out, *c.written);
        }
    }
    const Result<std::string> refused = aki_escape("10 END\r20 PRINT \"\u672C\"\r");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().line, 2);
    EXPECT_EQ(english_message(refused.error()), "the character \"\u672C\" has no MZ80 code");
}

TEST(TextIo, EscapesReadBack) {
    struct Case {
        std::string text;
        std::string read;
    };
    const Case cases[] = {
        {"{91}{C1}", "\uFF71\u2590"},
        {"{c1}{5e}{FF}", "\u2590\u2191\u03C0"},
        {"{41}{C7}", "A&hc7"},
        {"{0D}{80}{C0}{00}", "{0D}{80}{C0}{00}"},  // a line break and codes without a text stay
        {"{G1}{1}{C1", "{G1}{1}{C1"},
        {"{{C1}}", "{\u2590}"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(unescape_codes(c.text), c.read) << c.text;
    // No code's text holds a line break but the line break's own.
    for (int code = 0; code < 256; ++code) {
        if (code == 0x0D) continue;
        EXPECT_EQ(chr(code).find_first_of("\r\n"), std::string_view::npos) << code;
    }
}

TEST(TextIo, EscapeExportBuildsTheSameTapeAsTheListing) {
    // Lines of code, strings, comments and DATA lists made of table texts,
    // near misses and characters the normalisation changes.
    std::vector<std::string> text = {"A", " ", "&", "h", "H", "c", "7", "&h", "&hc", "&HC7", "&hc7", "&Hd6",
                                     "\u263A", "{", "}", "\u672C", "\"", ":", ",", "\u3042", "\u30AC",
                                     "\uFF21", "'\u3000", "_", "\t", "{C1}", "{c7}"};
    for (int code = 0; code < 256; ++code) {
        if (!chr(code).empty() && code != 0x0D) text.emplace_back(chr(code));
    }
    const std::vector<std::string> code = {"A=", "&HC7", "&hc7", "&HD600", "PRINT ", "\u03C0", "\u2191", ":",
                                           "1", "+", "GOTO", "\uFF30\uFF32\uFF29\uFF2E\uFF34", "Ｇ0T0", "{5E}"};
    const char* openings[] = {" PRINT \"", " REM ", " DATA ", " A=1:DATA ", " "};
    std::uint32_t seed = 2024;
    auto pick = [&seed](std::size_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    int built = 0;
    for (int round = 0; round < 800; ++round) {
        std::string listing;
        for (int line = 1; line <= 3; ++line) {
            const std::size_t opening = pick(std::size(openings));
            listing += std::to_string(line * 10) + openings[opening];
            const auto& pool = opening == std::size(openings) - 1 ? code : text;
            for (int i = 0; i < 6; ++i) listing += pool[pick(pool.size())];
            listing += "\r";
        }
        SCOPED_TRACE(listing);
        const std::string original = body_or_refusal(listing);
        const Result<std::string> escaped = aki_escape(listing);
        if (!escaped) {
            // A character without any code: the tape cannot hold it either.
            EXPECT_EQ(original.rfind("refused: ", 0), 0u);
            continue;
        }
        ASSERT_TRUE(pure_ascii(*escaped)) << *escaped;
        if (original.rfind("refused: ", 0) != 0) ++built;
        EXPECT_EQ(body_or_refusal(*escaped), original) << *escaped;
    }
    // The pieces make enough listings the tokeniser takes.
    EXPECT_GT(built, 50);
}

TEST(TextIo, TapeImagesAreKnownByTheEndOfTheirName) {
    struct Case {
        const char* file;
        bool tape;
    };
    const Case cases[] = {
        {"GAME.mzt", true},          {"GAME.mzf", true},         {"GAME.m12", true},
        {"GAME.MZT", true},          {"game.Mzf", true},         {"game.M12", true},
        {"/home/mz/テープ/ゲーム.mzt", true}, {"a.b.mzt", true},  {".mzt", true},
        {"GAME.txt", false},         {"GAME.mzt.txt", false},    {"GAME.text", false},
        {"GAME.mz", false},          {"GAME.mztx", false},       {"GAMEmzt", false},
        {"GAME.m13", false},         {"GAME.mzt ", false},       {"tapes.mzt/readme", false},
        {"mzt", false},              {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(is_tape_file_name(c.file), c.tape) << c.file;
}
